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
//   Receipt/Usage     the same through the data store on the database, from the manager's call to the
//                     commit's end: a receipt of one unit (a voucher, the stock card and the storage row),
//                     and a usage posting of a one-item cart (the voucher, the stock card, the storage row,
//                     the cart and its item), the cart filled while the timing is paused; median and mean.
//   SeenByOtherDesk   from the end of a receipt's commit at one desk until a second desk (another store,
//                     listening) has applied it to its tables; median and maximum.
// Each of these runs on M (200 000 vouchers) and on M with 1 000 000 vouchers (arguments 0 and 1).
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

#include "foundation/u_UserInteraction.h"
#include "foundation/u_XmlDocument.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_Voucher.h"
#include "managers/u_mgr_VoucherSubtype.h"
#include "managers/u_mgr_Worker.h"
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

constexpr int32_t kCrib = 1;
constexpr int kSizes = 2;
std::string g_databases[kSizes];  // M, and M with 1 000 000 vouchers
int g_open = -1;

// Where the postings take their stock from: the bulk article with the most free stock on a place of the
// crib, and the clerk whose cart it is.
struct TStockSource {
    int32_t Article = -1;
    int32_t Place = -1;
    int32_t User = -1;
};
TStockSource g_source;

TStockSource FindStockSource() {
    TdmDatabase& db = GetDatabase();
    const TMemTable& storage = db.mdStorage();
    const TMemTable& articles = db.mdArticle();
    auto field = [](const TMemTable& table, const char* name) { return table.FieldByName(name).Index(); };
    TStockSource best;
    double most = 0;
    for (int row = 0; row < storage.RecordCount(); ++row) {
        if (!storage.CellIsNull(row, field(storage, "pice_id"))) continue;
        const double free = storage.CellFloat(row, field(storage, "stor_am")) -
                            (storage.CellIsNull(row, field(storage, "stor_cart_am")) ? 0.0 : storage.CellFloat(row, field(storage, "stor_cart_am")));
        const auto article = static_cast<int32_t>(storage.CellInteger(row, field(storage, "artc_id")));
        const int recNo = db.RecordOfId(TTableId::Article, article);
        if (recNo == 0 || articles.CellInteger(recNo - 1, field(articles, "artc_type_cd")) != 0) continue;
        if (free > most) {
            most = free;
            best.Article = article;
            best.Place = static_cast<int32_t>(storage.CellInteger(row, field(storage, "stpl_id")));
        }
    }
    best.User = static_cast<int32_t>(db.mdUserHist().CellInteger(0, field(db.mdUserHist(), "user_id")));
    return best;
}

void UseDatabase(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    if (g_open != size) {
        TmgrCart::Instance().ForgetCurrentCart();
        GetDatabase().OpenDatabase(g_databases[size]);
        g_source = FindStockSource();
        g_open = size;
    }
    state.SetLabel(std::to_string(GetDatabase().mdVoucher().RecordCount()) + " vouchers");
}

std::unique_ptr<TModel_VoucherSubtype> SubtypeOf(TVoucherType type) {
    std::unique_ptr<TMemTable> subtypes = TmgrVoucherSubtype::Instance().ListForKind(type);
    return TmgrVoucherSubtype::Instance().ReadRow(*subtypes);
}

void ReceiveOneUnit() {
    TModel_EntryVoucher voucher;
    voucher.SetToolCrib(TmgrToolCrib::Instance().GetById(kCrib));
    voucher.SetSubtype(SubtypeOf(vtEntry));
    voucher.AmountIn = 1;
    voucher.StoragePlaceId = g_source.Place;
    auto article = TmgrArticle::Instance().GetById(g_source.Article);
    const double price = article->Price;
    voucher.SetArticle(std::move(article));
    TmgrVoucher::Instance().PostMaterialEntry(voucher, price);
}

void Report(benchmark::State& state, std::vector<double>& seconds) {
    std::sort(seconds.begin(), seconds.end());
    state.counters["median_ms"] = seconds[seconds.size() / 2] * 1e3;
    state.counters["mean_ms"] = std::accumulate(seconds.begin(), seconds.end(), 0.0) / seconds.size() * 1e3;
    state.counters["max_ms"] = seconds.back() * 1e3;
}

void BM_Receipt(benchmark::State& state) {
    UseDatabase(state);
    std::vector<double> seconds;
    for (auto _ : state) seconds.push_back(SecondsOf(ReceiveOneUnit));
    Report(state, seconds);
}
BENCHMARK(BM_Receipt)->Arg(0)->Arg(1)->Iterations(500)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Usage(benchmark::State& state) {
    UseDatabase(state);
    TmgrCart& carts = TmgrCart::Instance();
    TModel_UsageVoucher voucher;
    voucher.SetSubtype(SubtypeOf(vtUsage));
    {
        const TMemTable& workers = GetDatabase().mdWorker();
        bool found = false;
        for (int row = 0; row < workers.RecordCount() && !found; ++row) {
            if (workers.CellIsNull(row, workers.FieldByName("wrkr_valid").Index()) ||
                workers.CellText(row, workers.FieldByName("wrkr_valid").Index()) != "T")
                continue;
            voucher.SetWorker(TmgrWorker::Instance().GetById(
                static_cast<int32_t>(workers.CellInteger(row, workers.FieldByName("wrkr_id").Index()))));
            found = true;
        }
    }
    std::vector<double> seconds;
    for (auto _ : state) {
        state.PauseTiming();
        ReceiveOneUnit();
        TModel_CartItem item;
        item.ArticleId = g_source.Article;
        item.PlaceId = g_source.Place;
        item.Amount = 1;
        carts.AddItem(carts.GetCurrentCart(kCrib, g_source.User), item);
        const int32_t cart = carts.GetCurrentCart(kCrib, g_source.User).Id;
        state.ResumeTiming();
        seconds.push_back(SecondsOf([&] { TmgrVoucher::Instance().PostUsage(voucher, cart); }));
    }
    Report(state, seconds);
}
BENCHMARK(BM_Usage)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SeenByOtherDesk(benchmark::State& state) {
    UseDatabase(state);
    TdmDatabase other;
    other.OpenDatabase(g_databases[state.range(0)], TOpenMode::ReadOnly);
    std::vector<double> seconds;
    for (auto _ : state) {
        ReceiveOneUnit();
        seconds.push_back(SecondsOf([&] {
            if (!other.WaitForOtherDesksChanges(5000) || other.ApplyOtherDesksChanges().empty())
                state.SkipWithError("the other desk did not see the commit");
        }));
    }
    Report(state, seconds);
}
BENCHMARK(BM_SeenByOtherDesk)->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// Postings show no messages here.
class TQuietInteraction : public TUserInteraction {
public:
    void ShowInfo(const std::string&) override {}
    void ShowWarning(const std::string&) override {}
    bool Confirm(const std::string&, bool) override { return true; }
    void ShowErrorMessage(const std::string&, bool) override {}
};

}  // namespace
}  // namespace tulma::bench

int main(int argc, char** argv) {
    using namespace tulma;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    InstallUserInteraction(std::make_unique<bench::TQuietInteraction>());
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
    // The postings write into databases of their own, so the loads above always read M as generated.
    bench::g_databases[0] = server->CreateDatabase();
    {
        TPgConnection connection(bench::g_databases[0]);
        WriteDataSet(connection, [](TTableId id) -> TMemTable& { return GetDatabase().Table(id); });
    }
    {
        bench::TDatasetCounts counts = bench::DatasetCounts(bench::TDatasetSize::M);
        counts.Vouchers = 1000000;
        const std::filesystem::path large = bench::CachedDataset("postgres-1m", counts, bench::kSeed);
        bench::OpenBenchDataDir(large);
        bench::g_databases[1] = server->CreateDatabase();
        TPgConnection connection(bench::g_databases[1]);
        WriteDataSet(connection, [](TTableId id) -> TMemTable& { return GetDatabase().Table(id); });
        // The written data reach the disk now rather than while postings are timed.
        connection.Execute("CHECKPOINT");
    }
    ResetDatabase();

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    ResetDatabase();
    server->Stop();
    std::error_code error;
    std::filesystem::remove_all(bench::g_dataDir, error);
    return 0;
}
