// Loading the reference dataset M from PostgreSQL against loading it from its XML table files, both into
// tables outside the data store, measured in the same run on the same rows:
//   LoadFromXml       the 23 table files read by the table file loader;
//   LoadFromPostgres  the 23 tables read through COPY ... TO STDOUT from one snapshot (ratio: against the
//                     XML figure of the same run; the goal is at most 1.5x);
//   WriteToPostgres   the whole data set written into an empty database (schema, COPY, keys), once;
//   BareTransaction   the floor under one posting's commit: a transaction of the statements a one-item
//                     issue makes (a voucher inserted, its stock card and storage row updated, the change
//                     set in the change log with its notification), each statement one round trip, the
//                     commit flushed to disk; median and mean per transaction.
// The server is a private one started for the run (PostgreSQL 15 from the postgresql package, on a Unix
// socket, every commit flushed to disk); TULMA_BENCH_DIR names the folder the dataset goes into.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "foundation/u_XmlDocument.h"
#include "store/postgresql/u_PgChangeLog.h"
#include "store/postgresql/u_PgConnection.h"
#include "store/postgresql/u_PgDataSet.h"
#include "store/postgresql/u_PgDesk.h"
#include "store/u_TableFile.h"
#include "store/u_dmDatabase.h"
#include "support/u_BenchDataDir.h"
#include "support/u_DatasetGenerator.h"
#include "support/u_PostgresServer.h"

namespace tulma::bench {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kSeed = 20240314;
constexpr double kRatioGoal = 1.5;

fs::path g_dataDir;
std::string g_conninfo;
double g_xmlSeconds = 0;

double SecondsOf(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct TLooseTables {
    std::array<std::unique_ptr<TMemTable>, kTableCount> Tables;
    TLooseTables() {
        for (const auto& schema : TableSchemas()) {
            auto& table = Tables[static_cast<size_t>(schema.Id)];
            table = std::make_unique<TMemTable>(schema.TableName);
            DefineTable(schema, *table);
        }
    }
    TMemTable& operator()(TTableId id) { return *Tables[static_cast<size_t>(id)]; }
    int Rows() const {
        int rows = 0;
        for (const auto& table : Tables) rows += table->RecordCount();
        return rows;
    }
};

void LoadXml(TLooseTables& tables) {
    TXmlDocument document;
    for (const auto& schema : TableSchemas())
        TTableFileFormat(schema, tables(schema.Id)).Load(document, g_dataDir / schema.FileName);
}

void BM_LoadFromXmlM(benchmark::State& state) {
    double seconds = 0;
    int runs = 0;
    int rows = 0;
    for (auto _ : state) {
        TLooseTables tables;
        seconds += SecondsOf([&] { LoadXml(tables); });
        ++runs;
        rows = tables.Rows();
    }
    g_xmlSeconds = seconds / runs;
    state.counters["own_ms"] = g_xmlSeconds * 1e3;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_LoadFromXmlM)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadFromPostgresM(benchmark::State& state) {
    double seconds = 0;
    int runs = 0;
    int rows = 0;
    for (auto _ : state) {
        TLooseTables tables;
        seconds += SecondsOf([&] {
            TPgConnection connection(g_conninfo);
            LoadDataSet(connection, [&](TTableId id) -> TMemTable& { return tables(id); });
        });
        ++runs;
        rows = tables.Rows();
    }
    const double own = seconds / runs;
    const double ratio = g_xmlSeconds > 0 ? own / g_xmlSeconds : 0;
    state.counters["own_ms"] = own * 1e3;
    state.counters["xml_ms"] = g_xmlSeconds * 1e3;
    state.counters["ratio"] = ratio;
    state.counters["rows"] = rows;
    state.SetLabel(ratio <= kRatioGoal ? "goal <= 1.5x XML load: met" : "goal <= 1.5x XML load: MISSED");
}
BENCHMARK(BM_LoadFromPostgresM)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareTransactionM(benchmark::State& state) {
    TPgConnection connection(g_conninfo);
    TPgDesk desk(connection);
    TPgChangeLog log(connection);
    int voucher = std::stoi(std::string(connection.Execute("SELECT max(vouc_id) FROM mdvoucher").Text(0, 0)));
    const std::string card(connection.Execute("SELECT min(artr_id) FROM mdarticlerecord").Text(0, 0));
    const std::string storage(connection.Execute("SELECT min(stor_id) FROM mdstorage").Text(0, 0));
    const std::string changeSet(300, 'x');  // about the size of a posting's journal record
    std::vector<double> seconds;
    for (auto _ : state) {
        const std::string id = std::to_string(++voucher);
        seconds.push_back(SecondsOf([&] {
            TPgConnection::TTransaction transaction(connection);
            connection.Execute("INSERT INTO mdvoucher (vouc_id, vouc_type, vouc_no, vouc_eff_dt, vouc_out_am, artc_id, "
                               "tocr_id, vcst_id) VALUES ($1, 'V', $1, '2024-03-15', 1, 1, 1, 2)",
                               {id.c_str()});
            connection.Execute("UPDATE mdarticlerecord SET artr_avail_am = artr_avail_am - 1 WHERE artr_id = $1",
                               {card.c_str()});
            connection.Execute("UPDATE mdstorage SET stor_am = stor_am - 1 WHERE stor_id = $1", {storage.c_str()});
            log.Append(desk.Id(), "bench-" + id, changeSet);
            transaction.Commit();
        }));
    }
    std::sort(seconds.begin(), seconds.end());
    state.counters["median_ms"] = seconds[seconds.size() / 2] * 1e3;
    state.counters["mean_ms"] = std::accumulate(seconds.begin(), seconds.end(), 0.0) / seconds.size() * 1e3;
}
BENCHMARK(BM_BareTransactionM)->Iterations(500)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tulma::bench

int main(int argc, char** argv) {
    using namespace tulma;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::string whyNot;
    testsupport::TPostgresServer* server = testsupport::TPostgresServer::Instance(whyNot, testsupport::TPostgresServer::TDurability::Durable);
    if (server == nullptr) {
        std::cerr << "bench_postgres: no PostgreSQL server for the benchmark: " << whyNot << "\n";
        return 0;
    }
    bench::g_dataDir = bench::MakeBenchDataDir("postgres");
    bench::GenerateDataset(bench::g_dataDir, bench::TDatasetSize::M, bench::kSeed);
    bench::OpenBenchDataDir(bench::g_dataDir);
    bench::g_conninfo = server->CreateDatabase();
    const double written = bench::SecondsOf([] {
        TPgConnection connection(bench::g_conninfo);
        WriteDataSet(connection, [](TTableId id) -> TMemTable& { return GetDatabase().Table(id); });
    });
    std::cerr << "bench_postgres: dataset M (seed " << bench::kSeed << ") written into the database in "
              << written * 1e3 << " ms (WriteToPostgres)\n";
    ResetDatabase();

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    server->Stop();
    std::error_code error;
    std::filesystem::remove_all(bench::g_dataDir, error);
    return 0;
}
