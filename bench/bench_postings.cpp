// The voucher postings on the reference dataset M, each from the call to the durable commit (its journal
// record flushed to disk), with a one-item cart of one unit of a bulk article (the cart is filled outside the
// timing):
//   Receipt, Usage, ShortTermLoan, LongTermLoan, Discard, Return (against a one-unit long-term loan).
// CartAddition adds one item to a cart (two commits). Commit/<n> commits the tables a cart posting changes
// (Voucher, ArticleRecord, Storage, Cart, CartItem) by one row each. VoucherIdAndNumber is the in-memory
// part of a posting that finds its next id and number. Checkpoint folds 1 000 postings into the table files;
// LoadWithJournal loads the directory with those 1 000 journal records; FirstPostingAfterLoad compares the
// first receipt after a load with the tenth. ClerkCallsAcrossCheckpoints/<n>/<b> times every clerk call
// (receipt, cart addition, usage posting) of 1 000 rounds with the default checkpoint policy (1 000 commits or
// 4 MB), the checkpoints written by the commit itself (b = 0, the baseline) or in the background (b = 1).
// Each runs on M with 50 000, 200 000 (M itself), 400 000 and 1 000 000 vouchers (arguments 0..3), so the
// growth with the size of Voucher.xml can be read off; automatic checkpoints are off while postings are
// timed. The datasets are generated once into $TULMA_BENCH_DIR (tulma-dataset-postings-<n>) and copied for
// each run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "foundation/u_Settings.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_RowLookup.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_Voucher.h"
#include "managers/u_mgr_VoucherSubtype.h"
#include "managers/u_mgr_Worker.h"
#include "store/u_dmDatabase.h"
#include "support/u_BenchDataDir.h"
#include "support/u_DatasetGenerator.h"
#include "support/u_QuietInteraction.h"

namespace tulma::bench {
namespace {

namespace fs = std::filesystem;
using TClock = std::chrono::steady_clock;

constexpr uint64_t kSeed = 20240314;
constexpr int32_t kCrib = 1;
constexpr int32_t kBenchUser = 999;  // a cart owner of its own
constexpr int kSizes = 4;
constexpr int kVoucherCounts[kSizes] = {50000, 200000, 400000, 1000000};
constexpr TCheckpointPolicy kNoAutomaticCheckpoint{uint64_t{1} << 40, uint64_t{1} << 40, 1e9};

fs::path g_dirs[kSizes];
int g_loaded = -1;

// Where the postings take their stock from: a bulk article with plenty of free stock on a place of crib 1.
struct TStockSource {
    int32_t Article = -1;
    int32_t Place = -1;
};
TStockSource g_source;

double Milliseconds(TClock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

TStockSource FindStockSource() {
    TdmDatabase& db = GetDatabase();
    const TMemTable& storage = db.mdStorage();
    const TMemTable& articles = db.mdArticle();
    const TRecordFinder articleRows(articles, "artc_id");
    const int pieceField = storage.FieldByName("pice_id").Index();
    TStockSource best;
    double most = 0;
    for (int row = 0; row < storage.RecordCount(); ++row) {
        if (!storage.CellIsNull(row, pieceField)) continue;
        const double free = storage.CellFloat(row, storage.FieldByName("stor_am").Index()) -
                            (storage.CellIsNull(row, storage.FieldByName("stor_cart_am").Index())
                                 ? 0.0
                                 : storage.CellFloat(row, storage.FieldByName("stor_cart_am").Index()));
        const auto article = static_cast<int32_t>(storage.CellInteger(row, storage.FieldByName("artc_id").Index()));
        const int recNo = articleRows.Find(article);
        if (recNo == 0 || articles.CellInteger(recNo - 1, articles.FieldByName("artc_type_cd").Index()) != 0) continue;
        if (free > most) {
            most = free;
            best = {article, static_cast<int32_t>(storage.CellInteger(row, storage.FieldByName("stpl_id").Index()))};
        }
    }
    return best;
}

// Makes the data store hold dataset n, loading it when another one is loaded.
void UseDataset(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    if (g_loaded != size) {
        OpenBenchDataDir(g_dirs[size]);
        GetDatabase().SetCheckpointPolicy(kNoAutomaticCheckpoint);
        TmgrCart::Instance().ForgetCurrentCart();
        g_source = FindStockSource();
        g_loaded = size;
    }
    state.SetLabel(std::to_string(GetDatabase().mdVoucher().RecordCount()) + " vouchers, Voucher.xml " +
                   std::to_string(fs::file_size(g_dirs[size] / "Voucher.xml") / (1024 * 1024)) + " MB");
}

std::unique_ptr<TModel_VoucherSubtype> SubtypeOf(TVoucherType type) {
    std::unique_ptr<TMemTable> subtypes = TmgrVoucherSubtype::Instance().ListForKind(type);
    return TmgrVoucherSubtype::Instance().ReadRow(*subtypes);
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

void ReceiveOneUnit();

// The bench user's cart with one unit of the stock source, received first so the source never runs dry.
TModel_Cart& OneItemCart() {
    ReceiveOneUnit();
    TmgrCart& carts = TmgrCart::Instance();
    TModel_Cart& cart = carts.GetCurrentCart(kCrib, kBenchUser);
    TModel_CartItem item;
    item.ArticleId = g_source.Article;
    item.PlaceId = g_source.Place;
    item.Amount = 1;
    carts.AddItem(cart, item);
    return carts.GetCurrentCart(kCrib, kBenchUser);
}

template <class TVoucher>
std::unique_ptr<TVoucher> Template(TVoucherType type) {
    auto voucher = std::make_unique<TVoucher>();
    voucher->SetSubtype(SubtypeOf(type));
    if constexpr (std::is_base_of_v<TModel_DispenseVoucher, TVoucher>) voucher->SetWorker(ValidWorker());
    if constexpr (std::is_same_v<TVoucher, TModel_DiscardVoucher>) voucher->DiscardReason = "Poškozeno";
    return voucher;
}

void ReceiveOneUnit() {
    auto crib = TmgrToolCrib::Instance().GetById(kCrib);
    auto article = TmgrArticle::Instance().GetById(g_source.Article);
    TModel_EntryVoucher voucher;
    voucher.SetToolCrib(std::move(crib));
    voucher.SetSubtype(SubtypeOf(vtEntry));
    voucher.AmountIn = 1;
    voucher.StoragePlaceId = g_source.Place;
    const double price = article->Price;
    voucher.SetArticle(std::move(article));
    TmgrVoucher::Instance().PostMaterialEntry(voucher, price);
}

void BM_Receipt(benchmark::State& state) {
    UseDataset(state);
    auto crib = TmgrToolCrib::Instance().GetById(kCrib);
    auto article = TmgrArticle::Instance().GetById(g_source.Article);
    auto subtype = SubtypeOf(vtEntry);
    for (auto _ : state) {
        TModel_EntryVoucher voucher;
        voucher.SetToolCrib(CopyOwned(crib.get()));
        voucher.SetArticle(CopyOwned(article.get()));
        voucher.SetSubtype(CopyOwned(subtype.get()));
        voucher.AmountIn = 1;
        voucher.StoragePlaceId = g_source.Place;
        TmgrVoucher::Instance().PostMaterialEntry(voucher, article->Price);
    }
}

// One cart posting per iteration, its cart filled while the timing is paused.
template <class TVoucher, void (TmgrVoucher::*Post)(TVoucher&, int32_t)>
void BM_CartPosting(benchmark::State& state, TVoucherType type) {
    UseDataset(state);
    auto voucher = Template<TVoucher>(type);
    for (auto _ : state) {
        state.PauseTiming();
        const int32_t cartId = OneItemCart().Id;
        state.ResumeTiming();
        (TmgrVoucher::Instance().*Post)(*voucher, cartId);
    }
}

void BM_Usage(benchmark::State& state) {
    BM_CartPosting<TModel_UsageVoucher, &TmgrVoucher::PostUsage>(state, vtUsage);
}
void BM_ShortTermLoan(benchmark::State& state) {
    BM_CartPosting<TModel_ShortTermLoanVoucher, &TmgrVoucher::PostShortTermLoan>(state, vtShortTermLoan);
}
void BM_LongTermLoan(benchmark::State& state) {
    BM_CartPosting<TModel_LongTermLoanVoucher, &TmgrVoucher::PostLongTermLoan>(state, vtLongTermLoan);
}
void BM_Discard(benchmark::State& state) {
    BM_CartPosting<TModel_DiscardVoucher, &TmgrVoucher::PostDiscard>(state, vtDiscard);
}

// The return of a one-unit long-term loan lent while the timing is paused.
void BM_Return(benchmark::State& state) {
    UseDataset(state);
    auto loan = Template<TModel_LongTermLoanVoucher>(vtLongTermLoan);
    auto returnSubtype = SubtypeOf(vtReturn);
    TmgrVoucher& vouchers = TmgrVoucher::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        vouchers.PostLongTermLoan(*loan, OneItemCart().Id);
        TMemTable& table = GetDatabase().mdVoucher();
        table.Last();
        std::unique_ptr<TModel_Voucher> issued = vouchers.VoucherFromRow(table);
        TModel_ReturnVoucher returned;
        returned.SetSubtype(CopyOwned(returnSubtype.get()));
        returned.AmountIn = 1;
        returned.StoragePlaceId = g_source.Place;
        state.ResumeTiming();
        vouchers.PostReturn(returned, static_cast<TModel_DispenseVoucher&>(*issued), "", -1, false);
    }
}

// The in-memory steps of a posting that walk the whole Voucher table: its next id and its next number.
void BM_VoucherIdAndNumber(benchmark::State& state) {
    UseDataset(state);
    auto subtype = SubtypeOf(vtUsage);
    for (auto _ : state) {
        TModel_UsageVoucher voucher;
        voucher.SetSubtype(CopyOwned(subtype.get()));
        TmgrVoucher::Instance().PrepareEffectiveDate(voucher);
        TmgrVoucher::Instance().EnsureVoucherId(voucher);
        TmgrVoucher::Instance().EnsureVoucherNumber(voucher);
        benchmark::DoNotOptimize(voucher.Number);
    }
}

// Changes one row of a table: its current row is posted again as it is.
void Touch(TMemTable& table) {
    table.First();
    table.Edit();
    table.Post();
}

void BM_Commit(benchmark::State& state) {
    UseDataset(state);
    TdmDatabase& db = GetDatabase();
    OneItemCart();  // so the cart tables have a row to touch
    for (auto _ : state) {
        state.PauseTiming();
        for (TMemTable* table : {&db.mdVoucher(), &db.mdArticleRecord(), &db.mdStorage(), &db.mdCart(), &db.mdCartItem()})
            Touch(*table);
        state.ResumeTiming();
        db.Commit();
    }
}

void BM_CartAddition(benchmark::State& state) {
    UseDataset(state);
    TmgrCart& carts = TmgrCart::Instance();
    for (auto _ : state) {
        TModel_Cart& cart = carts.GetCurrentCart(kCrib, kBenchUser);
        TModel_CartItem item;
        item.ArticleId = g_source.Article;
        item.PlaceId = g_source.Place;
        item.Amount = 1;
        carts.AddItem(cart, item);
        state.PauseTiming();
        carts.Clear(carts.GetCurrentCart(kCrib, kBenchUser));
        ReceiveOneUnit();
        state.ResumeTiming();
    }
}

// 1 000 usage postings, made outside the timing, folded into the table files.
void BM_Checkpoint(benchmark::State& state) {
    UseDataset(state);
    auto voucher = Template<TModel_UsageVoucher>(vtUsage);
    for (auto _ : state) {
        state.PauseTiming();
        GetDatabase().Checkpoint();
        for (int i = 0; i < 1000; ++i) TmgrVoucher::Instance().PostUsage(*voucher, OneItemCart().Id);
        state.counters["journal_MB"] = static_cast<double>(GetDatabase().JournalBytes()) / 1e6;
        state.ResumeTiming();
        GetDatabase().Checkpoint();
    }
}

// The longest waits of the clerk while checkpoints come and go: each call of 1 000 rounds of receipt, cart
// addition and usage posting, timed on its own; counters give median, p95 and maximum in milliseconds and
// how many checkpoints ran.
void BM_ClerkCallsAcrossCheckpoints(benchmark::State& state) {
    UseDataset(state);
    auto voucher = Template<TModel_UsageVoucher>(vtUsage);
    TCheckpointPolicy policy;
    policy.IdleSeconds = 1e9;
    policy.InBackground = state.range(1) != 0;
    std::vector<double> calls;
    int checkpoints = 0;
    for (auto _ : state) {
        GetDatabase().Checkpoint();
        GetDatabase().SetCheckpointPolicy(policy);
        auto timed = [&](const auto& call) {
            const uint64_t before = GetDatabase().JournalRecordCount();
            const TClock::time_point start = TClock::now();
            call();
            calls.push_back(Milliseconds(TClock::now() - start));
            if (GetDatabase().JournalRecordCount() < before) ++checkpoints;
        };
        TmgrCart& carts = TmgrCart::Instance();
        for (int round = 0; round < 1000; ++round) {
            timed([] { ReceiveOneUnit(); });
            TModel_CartItem item;
            item.ArticleId = g_source.Article;
            item.PlaceId = g_source.Place;
            item.Amount = 1;
            timed([&] { carts.AddItem(carts.GetCurrentCart(kCrib, kBenchUser), item); });
            const int32_t cartId = carts.GetCurrentCart(kCrib, kBenchUser).Id;
            timed([&] { TmgrVoucher::Instance().PostUsage(*voucher, cartId); });
        }
        GetDatabase().WaitForCheckpoint();
        GetDatabase().SetCheckpointPolicy(kNoAutomaticCheckpoint);
    }
    std::sort(calls.begin(), calls.end());
    auto quantile = [&](double q) { return calls[static_cast<size_t>(q * static_cast<double>(calls.size() - 1) + 0.5)]; };
    state.counters["call_median_ms"] = quantile(0.5);
    state.counters["call_p95_ms"] = quantile(0.95);
    state.counters["call_p999_ms"] = quantile(0.999);
    state.counters["call_max_ms"] = calls.back();
    state.counters["checkpoints"] = checkpoints;
}

// A read-write load of the directory whose journal holds 1 000 postings (one usage each), against a load
// of the same directory without them.
void BM_LoadWithJournal(benchmark::State& state) {
    UseDataset(state);
    auto voucher = Template<TModel_UsageVoucher>(vtUsage);
    GetDatabase().Checkpoint();
    TClock::time_point start = TClock::now();
    GetDatabase().ReloadAll(g_dirs[state.range(0)]);
    const double plain = Milliseconds(TClock::now() - start);
    GetDatabase().SetCheckpointPolicy(kNoAutomaticCheckpoint);
    TmgrCart::Instance().ForgetCurrentCart();
    for (int i = 0; i < 1000; ++i) TmgrVoucher::Instance().PostUsage(*voucher, OneItemCart().Id);
    for (auto _ : state) {
        ResetDatabase();
        GetDatabase().ReloadAll(g_dirs[state.range(0)]);
        GetDatabase().SetCheckpointPolicy(kNoAutomaticCheckpoint);
    }
    state.counters["journal_records"] = static_cast<double>(GetDatabase().JournalRecordCount());
    state.counters["load_without_journal_ms"] = plain;
    TmgrCart::Instance().ForgetCurrentCart();
}

// The first posting after a read-write load against the tenth (a receipt each, from the call to its durable
// journal record): a load must leave nothing for the first posting to pay (column growth, first-use
// set-up). Each iteration loads the dataset afresh; the counters give median and p95 of both over the
// iterations, in milliseconds.
void BM_FirstPostingAfterLoad(benchmark::State& state) {
    UseDataset(state);
    const fs::path dir = g_dirs[state.range(0)];
    std::vector<double> first;
    std::vector<double> tenth;
    auto receipt = [] {
        const TClock::time_point start = TClock::now();
        ReceiveOneUnit();
        return Milliseconds(TClock::now() - start);
    };
    for (auto _ : state) {
        state.PauseTiming();
        ResetDatabase();
        GetDatabase().ReloadAll(dir);
        GetDatabase().SetCheckpointPolicy(kNoAutomaticCheckpoint);
        TmgrCart::Instance().ForgetCurrentCart();
        state.ResumeTiming();
        first.push_back(receipt());
        for (int i = 2; i < 10; ++i) ReceiveOneUnit();
        tenth.push_back(receipt());
        state.PauseTiming();
        GetDatabase().Checkpoint();
        state.ResumeTiming();
    }
    auto quantile = [](std::vector<double> values, double q) {
        std::sort(values.begin(), values.end());
        return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
    };
    state.counters["first_median_ms"] = quantile(first, 0.5);
    state.counters["first_p95_ms"] = quantile(first, 0.95);
    state.counters["tenth_median_ms"] = quantile(tenth, 0.5);
    state.counters["tenth_p95_ms"] = quantile(tenth, 0.95);
    g_loaded = -1;
}

#define POSTING_BENCHMARK(name) \
    BENCHMARK(name)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)
POSTING_BENCHMARK(BM_Receipt);
POSTING_BENCHMARK(BM_Usage);
POSTING_BENCHMARK(BM_ShortTermLoan);
POSTING_BENCHMARK(BM_LongTermLoan);
POSTING_BENCHMARK(BM_Discard);
POSTING_BENCHMARK(BM_Return);
POSTING_BENCHMARK(BM_Commit);
POSTING_BENCHMARK(BM_CartAddition);
BENCHMARK(BM_VoucherIdAndNumber)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Checkpoint)->Arg(1)->Arg(3)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClerkCallsAcrossCheckpoints)
    ->Args({1, 0})->Args({1, 1})->Args({3, 0})->Args({3, 1})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWithJournal)->Arg(1)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPostingAfterLoad)->Arg(1)->Arg(3)->Iterations(12)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tulma::bench

int main(int argc, char** argv) {
    using namespace tulma;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    InstallUserInteraction(std::make_unique<bench::TQuietInteraction>());
    // TULMA_BENCH_SIZES (say "1,3") prepares only the datasets of those arguments, for a filtered run.
    const char* sizes = std::getenv("TULMA_BENCH_SIZES");
    for (int size = 0; size < bench::kSizes; ++size) {
        if (sizes != nullptr && *sizes != '\0' && std::string(sizes).find(std::to_string(size)) == std::string::npos) continue;
        bench::TDatasetCounts counts = bench::DatasetCounts(bench::TDatasetSize::M);
        counts.Vouchers = bench::kVoucherCounts[size];
        const std::string name = "postings-" + std::to_string(counts.Vouchers);
        bench::g_dirs[size] = bench::CopyDataset(bench::CachedDataset(name, counts, bench::kSeed), name);
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    ResetDatabase();
    std::error_code error;
    for (const auto& dir : bench::g_dirs)
        if (!dir.empty()) std::filesystem::remove_all(dir, error);
    return 0;
}
