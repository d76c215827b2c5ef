// The voucher postings on the reference dataset M, each from the call to the committed files, with a one-item
// cart of one unit of a bulk article (the cart is filled outside the timing):
//   Receipt, Usage, ShortTermLoan, LongTermLoan, Discard, Return (against a one-unit long-term loan).
// Commit/<n> commits the tables a cart posting changes (Voucher, ArticleRecord, Storage, Cart, CartItem) without
// changing anything else, and splits its time into writing the Voucher file, writing the other files, and the
// flushes and renames that make them current. VoucherIdAndNumber is the part of a posting's in-memory work that
// walks the whole Voucher table (its next id and number).
// Each runs on M with 50 000, 200 000 (M itself) and 400 000 vouchers (arguments 0, 1, 2), so the growth with
// the size of Voucher.xml can be read off. TULMA_BENCH_DIR names the folder the datasets go into.
#include <benchmark/benchmark.h>
#include <unistd.h>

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

namespace tulma::bench {
namespace {

namespace fs = std::filesystem;
using TClock = std::chrono::steady_clock;

constexpr uint64_t kSeed = 20240314;
constexpr int32_t kCrib = 1;
constexpr int32_t kBenchUser = 999;  // a cart owner of its own
constexpr int kSizes = 3;
constexpr int kVoucherCounts[kSizes] = {50000, 200000, 400000};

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

// The bench user's cart with one unit of the stock source.
TModel_Cart& OneItemCart() {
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

// Marks a table changed without changing it: its current row is posted as it is.
void Touch(TMemTable& table) {
    table.First();
    table.Edit();
    table.Post();
}

void BM_Commit(benchmark::State& state) {
    UseDataset(state);
    TdmDatabase& db = GetDatabase();
    TClock::time_point start, voucherStart, voucherEnd, staged;
    TClock::time_point last;
    db.SetCommitFaultHook([&](const TCommitStep& step) {
        const TClock::time_point now = TClock::now();
        if (step.Kind == TCommitStepKind::FileStaged) {
            if (step.FileName == "Voucher.xml") {
                voucherStart = last;
                voucherEnd = now;
            }
            staged = now;
        }
        last = now;
    });
    double voucherFile = 0, otherFiles = 0, flushAndRename = 0;
    OneItemCart();  // so the cart tables have a row to touch
    for (auto _ : state) {
        state.PauseTiming();
        for (TMemTable* table : {&db.mdVoucher(), &db.mdArticleRecord(), &db.mdStorage(), &db.mdCart(), &db.mdCartItem()})
            Touch(*table);
        state.ResumeTiming();
        start = last = TClock::now();
        db.Commit();
        const TClock::time_point end = TClock::now();
        voucherFile += Milliseconds(voucherEnd - voucherStart);
        otherFiles += Milliseconds(staged - start) - Milliseconds(voucherEnd - voucherStart);
        flushAndRename += Milliseconds(end - staged);
    }
    db.SetCommitFaultHook({});
    const double n = static_cast<double>(state.iterations());
    state.counters["voucher_file_ms"] = voucherFile / n;
    state.counters["other_files_ms"] = otherFiles / n;
    state.counters["flush_rename_ms"] = flushAndRename / n;
}

#define POSTING_BENCHMARK(name) \
    BENCHMARK(name)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)
POSTING_BENCHMARK(BM_Receipt);
POSTING_BENCHMARK(BM_Usage);
POSTING_BENCHMARK(BM_ShortTermLoan);
POSTING_BENCHMARK(BM_LongTermLoan);
POSTING_BENCHMARK(BM_Discard);
POSTING_BENCHMARK(BM_Return);
POSTING_BENCHMARK(BM_Commit);
BENCHMARK(BM_VoucherIdAndNumber)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Postings show no messages here and issue protective equipment again whenever asked.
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
    for (int size = 0; size < bench::kSizes; ++size) {
        bench::TDatasetCounts counts = bench::DatasetCounts(bench::TDatasetSize::M);
        counts.Vouchers = bench::kVoucherCounts[size];
        bench::g_dirs[size] = bench::MakeBenchDataDir("postings-" + std::to_string(size));
        bench::GenerateDataset(bench::g_dirs[size], counts, bench::kSeed);
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    ResetDatabase();
    std::error_code error;
    for (const auto& dir : bench::g_dirs) std::filesystem::remove_all(dir, error);
    return 0;
}
