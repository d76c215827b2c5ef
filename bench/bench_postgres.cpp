// The database back-end on the reference dataset M (and M with 1 000 000 vouchers), on a private PostgreSQL 15
// server started for the run (the postgresql package, a Unix socket, every commit flushed to disk as a
// production server does), each figure beside its baseline measured in the same run:
//   LoadFromXml / LoadFromPostgres   the 23 tables into loose tables: the table file loader on the XML files,
//                                    against COPY ... TO STDOUT from one snapshot (goal: at most 1.5x XML);
//   StoreLoadFromXml / StoreLoadFromPostgres
//                                    the data store as a desk loads it, indexes and look-ups included:
//                                    ReloadAll of the data directory against OpenDatabase;
//   ManagerReceipt/<n>, ManagerUsage/<n>
//                                    one posting through the managers on a desk of the database, call to the
//                                    commit acknowledged (a receipt; an issue of a one-item cart, the unit received
//                                    and the cart filled outside the timing), at M (n = 0) and at 1 M vouchers
//                                    (n = 1); median, p95, maximum, mean;
//   BareTransaction/<n>              the floor under the receipt's commit: a transaction through libpq alone
//                                    of the same statements the store sends for it (the voucher inserted, the
//                                    stock card and storage row updated where they still hold the values read,
//                                    the change log's lock and row with its notification), one round trip each;
//   OtherDeskSees/<n>                a receipt committed on one desk until a second desk (another store of the
//                                    same process, as another program would hold it) has heard of it through
//                                    LISTEN/NOTIFY and applied it to its tables.
// WriteToPostgres (the whole data set written into an empty database: schema, COPY, keys) is printed once per
// dataset. The datasets are generated once into $TULMA_BENCH_DIR (tulma-dataset-postings-<vouchers>, shared
// with bench_postings) and only read; TULMA_BENCH_SIZES ("0" or "1") prepares one of them only.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/u_Settings.h"
#include "foundation/u_UserInteraction.h"
#include "foundation/u_XmlDocument.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_RowLookup.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_Voucher.h"
#include "managers/u_mgr_VoucherSubtype.h"
#include "managers/u_mgr_Worker.h"
#include "store/postgresql/u_PgChangeLog.h"
#include "store/postgresql/u_PgConnection.h"
#include "store/postgresql/u_PgDataSet.h"
#include "store/postgresql/u_PgDesk.h"
#include "store/postgresql/u_PgSchema.h"
#include "store/u_TableFile.h"
#include "store/u_dmDatabase.h"
#include "support/u_BenchDataDir.h"
#include "support/u_DatasetGenerator.h"
#include "support/u_QuietInteraction.h"
#include "support/u_PostgresServer.h"

namespace tulma::bench {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kSeed = 20240314;
constexpr double kRatioGoal = 1.5;
constexpr int32_t kCrib = 1;
constexpr int kSizes = 2;
constexpr int kVoucherCounts[kSizes] = {200000, 1000000};

// Per dataset: its table files and the database holding the same rows.
fs::path g_dirs[kSizes];
std::string g_conninfos[kSizes];
double g_xmlSeconds = 0;
double g_storeXmlSeconds = 0;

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
        TTableFileFormat(schema, tables(schema.Id)).Load(document, g_dirs[0] / schema.FileName);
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
            TPgConnection connection(g_conninfos[0]);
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

// Median, 95th percentile, maximum and mean of the times, in milliseconds, as counters of state.
void ReportSpread(benchmark::State& state, std::vector<double> seconds) {
    if (seconds.empty()) return;
    std::sort(seconds.begin(), seconds.end());
    state.counters["median_ms"] = seconds[seconds.size() / 2] * 1e3;
    state.counters["p95_ms"] = seconds[std::min(seconds.size() - 1, seconds.size() * 95 / 100)] * 1e3;
    state.counters["max_ms"] = seconds.back() * 1e3;
    state.counters["mean_ms"] = std::accumulate(seconds.begin(), seconds.end(), 0.0) / seconds.size() * 1e3;
}

void UseDirectory(const fs::path& dir) {
    auto settings = std::make_unique<TTULMASettings>(fs::path());
    settings->SetDataDir(dir.string());
    ResetSettings(std::move(settings));
    ResetDatabase();
}

void BM_StoreLoadFromXmlM(benchmark::State& state) {
    double seconds = 0;
    int runs = 0;
    for (auto _ : state) {
        UseDirectory(g_dirs[0]);
        seconds += SecondsOf([&] { GetDatabase().ReloadAll(g_dirs[0], TOpenMode::ReadOnly); });
        ++runs;
    }
    g_storeXmlSeconds = seconds / runs;
    state.counters["own_ms"] = g_storeXmlSeconds * 1e3;
    ResetDatabase();
}
BENCHMARK(BM_StoreLoadFromXmlM)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StoreLoadFromPostgresM(benchmark::State& state) {
    double seconds = 0;
    int runs = 0;
    for (auto _ : state) {
        ResetDatabase();
        seconds += SecondsOf([&] { GetDatabase().OpenDatabase(g_conninfos[0], TOpenMode::ReadOnly); });
        ++runs;
    }
    const double own = seconds / runs;
    const double ratio = g_storeXmlSeconds > 0 ? own / g_storeXmlSeconds : 0;
    state.counters["own_ms"] = own * 1e3;
    state.counters["xml_ms"] = g_storeXmlSeconds * 1e3;
    state.counters["ratio"] = ratio;
    state.SetLabel(ratio <= kRatioGoal ? "goal <= 1.5x XML load: met" : "goal <= 1.5x XML load: MISSED");
    ResetDatabase();
}
BENCHMARK(BM_StoreLoadFromPostgresM)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Where the postings take their stock from: the bulk article of crib 1 with the most free stock on one place.
struct TStockSource {
    int32_t Article = -1;
    int32_t Place = -1;
    int32_t Card = -1;     // its stock card
    int32_t Storage = -1;  // its storage row
};

TStockSource FindStockSource() {
    TdmDatabase& db = GetDatabase();
    const TMemTable& storage = db.mdStorage();
    const TMemTable& articles = db.mdArticle();
    const TRecordFinder articleRows(articles, "artc_id");
    const auto field = [&](const char* name) { return storage.FieldByName(name).Index(); };
    TStockSource best;
    double most = 0;
    for (int row = 0; row < storage.RecordCount(); ++row) {
        if (!storage.CellIsNull(row, field("pice_id"))) continue;
        const double cart = storage.CellIsNull(row, field("stor_cart_am")) ? 0.0 : storage.CellFloat(row, field("stor_cart_am"));
        const double free = storage.CellFloat(row, field("stor_am")) - cart;
        const auto article = static_cast<int32_t>(storage.CellInteger(row, field("artc_id")));
        const int recNo = articleRows.Find(article);
        if (recNo == 0 || articles.CellInteger(recNo - 1, articles.FieldByName("artc_type_cd").Index()) != 0) continue;
        if (free > most) {
            most = free;
            best = {article, static_cast<int32_t>(storage.CellInteger(row, field("stpl_id"))), -1,
                    static_cast<int32_t>(storage.CellInteger(row, field("stor_id")))};
        }
    }
    const TMemTable& cards = db.mdArticleRecord();
    for (int row = 0; row < cards.RecordCount(); ++row)
        if (cards.CellInteger(row, cards.FieldByName("artc_id").Index()) == best.Article &&
            cards.CellInteger(row, cards.FieldByName("tocr_id").Index()) == kCrib)
            best.Card = static_cast<int32_t>(cards.CellInteger(row, cards.FieldByName("artr_id").Index()));
    if (best.Card < 0) throw std::runtime_error("no stock source");
    return best;
}

// A desk of dataset n's database in the data store, as the program opens one.
int g_desk = -1;
TStockSource g_source;

void UseDesk(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    if (g_desk != size) {
        ResetDatabase();
        TmgrCart::Instance().ForgetCurrentCart();
        GetDatabase().OpenDatabase(g_conninfos[size], TOpenMode::ReadWrite);
        g_source = FindStockSource();
        g_desk = size;
    }
    state.SetLabel(std::to_string(GetDatabase().mdVoucher().RecordCount()) + " vouchers");
}

std::unique_ptr<TModel_VoucherSubtype> SubtypeOf(TVoucherType type) {
    std::unique_ptr<TMemTable> subtypes = TmgrVoucherSubtype::Instance().ListForKind(type);
    return TmgrVoucherSubtype::Instance().ReadRow(*subtypes);
}

int32_t FirstUser() {
    const TMemTable& users = GetDatabase().mdUserHist();
    return static_cast<int32_t>(users.CellInteger(0, users.FieldByName("user_id").Index()));
}

std::unique_ptr<TModel_Worker> ValidWorker() {
    const TMemTable& workers = GetDatabase().mdWorker();
    const int valid = workers.FieldByName("wrkr_valid").Index();
    for (int row = 0; row < workers.RecordCount(); ++row)
        if (!workers.CellIsNull(row, valid) && workers.CellText(row, valid) == "T")
            return TmgrWorker::Instance().GetById(
                static_cast<int32_t>(workers.CellInteger(row, workers.FieldByName("wrkr_id").Index())));
    throw std::runtime_error("no valid worker");
}

void Receive(double amount) {
    auto article = TmgrArticle::Instance().GetById(g_source.Article);
    TModel_EntryVoucher voucher;
    voucher.SetToolCrib(TmgrToolCrib::Instance().GetById(kCrib));
    voucher.SetSubtype(SubtypeOf(vtEntry));
    voucher.AmountIn = amount;
    voucher.StoragePlaceId = g_source.Place;
    const double price = article->Price;
    voucher.SetArticle(std::move(article));
    TmgrVoucher::Instance().PostMaterialEntry(voucher, price);
}

void BM_ManagerReceipt(benchmark::State& state) {
    UseDesk(state);
    std::vector<double> seconds;
    for (auto _ : state) seconds.push_back(SecondsOf([] { Receive(1); }));
    ReportSpread(state, seconds);
}
BENCHMARK(BM_ManagerReceipt)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ManagerUsage(benchmark::State& state) {
    UseDesk(state);
    const int32_t user = FirstUser();
    TModel_UsageVoucher voucher;
    voucher.SetSubtype(SubtypeOf(vtUsage));
    voucher.SetWorker(ValidWorker());
    TmgrCart& carts = TmgrCart::Instance();
    std::vector<double> seconds;
    for (auto _ : state) {
        state.PauseTiming();
        Receive(1);
        TModel_CartItem item;
        item.ArticleId = g_source.Article;
        item.PlaceId = g_source.Place;
        item.Amount = 1;
        carts.AddItem(carts.GetCurrentCart(kCrib, user), item);
        const int32_t cart = carts.GetCurrentCart(kCrib, user).Id;
        state.ResumeTiming();
        seconds.push_back(SecondsOf([&] { TmgrVoucher::Instance().PostUsage(voucher, cart); }));
    }
    ReportSpread(state, seconds);
}
BENCHMARK(BM_ManagerUsage)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

// A row's stored values as text (none for null), in the column order of the table's database form.
using TRowText = std::vector<std::optional<std::string>>;
TRowText RowText(TPgConnection& connection, TTableId id, int32_t identity) {
    const TPgTable& table = PgTableOf(id);
    const std::string key = std::to_string(identity);
    TPgResult row = connection.Execute("SELECT " + table.ColumnList + " FROM " + table.Name + " WHERE " +
                                           table.Columns[static_cast<size_t>(table.IdentityColumn)].Name + " = $1",
                                       {key.c_str()});
    TRowText values;
    for (int i = 0; i < static_cast<int>(table.Columns.size()); ++i)
        values.push_back(row.IsNull(0, i) ? std::nullopt : std::optional<std::string>(row.Text(0, i)));
    return values;
}

int ColumnOf(TTableId id, const char* name) {
    const TPgTable& table = PgTableOf(id);
    for (size_t i = 0; i < table.Columns.size(); ++i)
        if (std::string(table.Columns[i].Name) == name) return static_cast<int>(i);
    throw std::runtime_error(std::string("no column ") + name);
}

// The store's statements for a row: an insert of every column, and an update of every column where the row
// still holds every value as read.
std::string InsertSql(TTableId id) {
    const TPgTable& table = PgTableOf(id);
    std::string values;
    for (size_t i = 0; i < table.Columns.size(); ++i) values += (i > 0 ? ", $" : "$") + std::to_string(i + 1);
    return "INSERT INTO " + table.Name + " (" + table.ColumnList + ") VALUES (" + values + ")";
}

std::string UpdateSql(TTableId id) {
    const TPgTable& table = PgTableOf(id);
    const int columns = static_cast<int>(table.Columns.size());
    std::string sql = "UPDATE " + table.Name + " SET ";
    for (int i = 0; i < columns; ++i)
        sql += (i > 0 ? ", " : "") + std::string(table.Columns[static_cast<size_t>(i)].Name) + " = $" + std::to_string(i + 1);
    sql += " WHERE " + std::string(table.Columns[static_cast<size_t>(table.IdentityColumn)].Name) + " = $" +
           std::to_string(columns + 1 + table.IdentityColumn);
    for (int i = 0; i < columns; ++i)
        sql += " AND " + std::string(table.Columns[static_cast<size_t>(i)].Name) + " IS NOT DISTINCT FROM $" +
               std::to_string(columns + 1 + i);
    return sql;
}

std::vector<const char*> Parameters(const TRowText& first, const TRowText& second = {}) {
    std::vector<const char*> parameters;
    for (const auto* values : {&first, &second})
        for (const auto& value : *values) parameters.push_back(value ? value->c_str() : nullptr);
    return parameters;
}

// Adds delta to a numeric text value (null counting 0).
void AddTo(std::optional<std::string>& value, double delta) { value = std::to_string(std::stod(value.value_or("0")) + delta); }

void BM_BareTransaction(benchmark::State& state) {
    UseDesk(state);
    // The rows a receipt of the stock source changes, as the database holds them now.
    Receive(1);
    const TTableId voucherTable = TTableId::Voucher;
    TPgConnection connection(g_conninfos[state.range(0)]);
    TPgDesk desk(connection);
    TPgChangeLog log(connection);
    const int32_t lastVoucher = std::stoi(std::string(connection.Execute("SELECT max(vouc_id) FROM mdvoucher").Text(0, 0)));
    TRowText voucher = RowText(connection, voucherTable, lastVoucher);
    TRowText card = RowText(connection, TTableId::ArticleRecord, g_source.Card);
    TRowText storage = RowText(connection, TTableId::Storage, g_source.Storage);
    const int voucherId = ColumnOf(voucherTable, "vouc_id");
    const int voucherNo = ColumnOf(voucherTable, "vouc_no");
    const int available = ColumnOf(TTableId::ArticleRecord, "artr_avail_am");
    const int total = ColumnOf(TTableId::ArticleRecord, "artr_total_am");
    const int stored = ColumnOf(TTableId::Storage, "stor_am");
    const std::string insertVoucher = InsertSql(voucherTable);
    const std::string updateCard = UpdateSql(TTableId::ArticleRecord);
    const std::string updateStorage = UpdateSql(TTableId::Storage);
    const std::string changeSet(2000, 'x');  // about the size of a receipt's change set
    int64_t number = std::stoll(voucher[static_cast<size_t>(voucherNo)].value_or("0"));
    int32_t id = lastVoucher;
    std::vector<double> seconds;
    for (auto _ : state) {
        voucher[static_cast<size_t>(voucherId)] = std::to_string(++id + 10000000);
        voucher[static_cast<size_t>(voucherNo)] = std::to_string(++number + 1000);
        TRowText newCard = card;
        AddTo(newCard[static_cast<size_t>(available)], 1);
        AddTo(newCard[static_cast<size_t>(total)], 1);
        TRowText newStorage = storage;
        AddTo(newStorage[static_cast<size_t>(stored)], 1);
        const std::string commitId = "bench-" + std::to_string(id);
        seconds.push_back(SecondsOf([&] {
            TPgConnection::TTransaction transaction(connection);
            connection.Execute(TPgChangeLog::LockStatement());
            connection.Execute(insertVoucher, Parameters(voucher));
            connection.Execute(updateCard, Parameters(newCard, card));
            connection.Execute(updateStorage, Parameters(newStorage, storage));
            log.Append(desk.Id(), commitId, changeSet);
            transaction.Commit();
        }));
        card = std::move(newCard);
        storage = std::move(newStorage);
    }
    ReportSpread(state, seconds);
    // The desk's tables no longer match the rows changed behind its back.
    ResetDatabase();
    g_desk = -1;
}
BENCHMARK(BM_BareTransaction)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OtherDeskSees(benchmark::State& state) {
    UseDesk(state);
    TdmDatabase other;
    other.OpenDatabase(g_conninfos[state.range(0)], TOpenMode::ReadOnly);
    const int before = other.mdVoucher().RecordCount();
    std::vector<double> seconds;
    for (auto _ : state) {
        Receive(1);
        seconds.push_back(SecondsOf([&] {
            if (!other.WaitForOtherDesksChanges(5000) || other.ApplyOtherDesksChanges().empty())
                state.SkipWithError("the other desk did not see the commit");
        }));
    }
    ReportSpread(state, seconds);
    state.counters["applied"] = other.mdVoucher().RecordCount() - before;
}
BENCHMARK(BM_OtherDeskSees)->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tulma::bench

int main(int argc, char** argv) {
    using namespace tulma;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    InstallUserInteraction(std::make_unique<bench::TQuietInteraction>());
    std::string whyNot;
    testsupport::TPostgresServer* server =
        testsupport::TPostgresServer::Instance(whyNot, testsupport::TPostgresServer::TDurability::Durable);
    if (server == nullptr) {
        std::cerr << "bench_postgres: no PostgreSQL server for the benchmark: " << whyNot << "\n";
        return 0;
    }
    const char* sizes = std::getenv("TULMA_BENCH_SIZES");
    for (int size = 0; size < bench::kSizes; ++size) {
        if (sizes != nullptr && *sizes != '\0' && std::string(sizes).find(std::to_string(size)) == std::string::npos) continue;
        bench::TDatasetCounts counts = bench::DatasetCounts(bench::TDatasetSize::M);
        counts.Vouchers = bench::kVoucherCounts[size];
        bench::g_dirs[size] = bench::CachedDataset("postings-" + std::to_string(counts.Vouchers), counts, bench::kSeed);
        bench::UseDirectory(bench::g_dirs[size]);
        GetDatabase().ReloadAll(bench::g_dirs[size], TOpenMode::ReadOnly);
        bench::g_conninfos[size] = server->CreateDatabase();
        const double written = bench::SecondsOf([&] {
            TPgConnection connection(bench::g_conninfos[size]);
            WriteDataSet(connection, [](TTableId id) -> TMemTable& { return GetDatabase().Table(id); });
        });
        // The written data reach the disk now rather than while postings are timed.
        TPgConnection(bench::g_conninfos[size]).Execute("CHECKPOINT");
        std::cerr << "bench_postgres: dataset M with " << counts.Vouchers << " vouchers (seed " << bench::kSeed
                  << ") written into the database in " << written * 1e3 << " ms (WriteToPostgres)\n";
        ResetDatabase();
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    ResetDatabase();
    server->Stop();
    return 0;
}
