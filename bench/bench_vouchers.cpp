// The voucher listings on the reference dataset M (200 000 vouchers), generated once per run into a
// temporary folder:
//   ListingOfWorker     GetVoucherListing of one worker, through VoucherWorkerIndex (workers in turn);
//   WalkOfWorker        the same rows found by walking every voucher (GetDiscardListing), for comparison;
//   ListingOfArticle    GetVoucherListing of one article, through VoucherArticleIndex (articles in turn);
//   ListingOfYear/N     every voucher of the dataset's busiest year, in listing order N (0-4).
// TULMA_BENCH_DIR names the folder the dataset goes into (default: the system's temporary folder).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/u_Expression.h"
#include "foundation/u_Settings.h"
#include "managers/u_mgr_Voucher.h"
#include "store/u_dmDatabase.h"
#include "support/u_BenchDataDir.h"
#include "support/u_BenchRun.h"
#include "support/u_DatasetGenerator.h"
#include "support/u_DatasetRandom.h"

namespace tulma::bench {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kSeed = 20240314;

// The ids of a table's records, in a fixed shuffled order.
std::vector<int32_t> IdsOf(TMemTable& table, const char* field) {
    std::vector<int32_t> ids;
    for (table.First(); !table.Eof(); table.Next()) ids.push_back(table.FieldByName(field).AsInteger());
    TDatasetRandom(kSeed).Shuffle(ids);
    return ids;
}

// Lists with one id condition set per iteration, the ids taken in turn.
template <class TSetId>
void ListEach(benchmark::State& state, const std::vector<int32_t>& ids, TSetId setId, bool throughIndex) {
    size_t next = 0;
    double rows = 0;
    for (auto _ : state) {
        TFilter_Voucher filter;
        setId(filter, ids[next]);
        auto listing = throughIndex ? TmgrVoucher::Instance().GetVoucherListing(filter, vloDateNewest)
                                    : TmgrVoucher::Instance().GetDiscardListing(filter, vloDateNewest);
        rows += listing->RecordCount();
        benchmark::DoNotOptimize(listing.get());
        if (++next == ids.size()) next = 0;
    }
    state.counters["rows_per_listing"] = rows / static_cast<double>(state.iterations());
}

void BM_ListingOfWorker(benchmark::State& state) {
    static const std::vector<int32_t> workers = IdsOf(GetDatabase().mdWorker(), "wrkr_id");
    ListEach(state, workers, [](TFilter_Voucher& f, int32_t id) { f.WorkerId = id; }, true);
}
BENCHMARK(BM_ListingOfWorker)->Unit(benchmark::kMicrosecond);

void BM_WalkOfWorker(benchmark::State& state) {
    static const std::vector<int32_t> workers = IdsOf(GetDatabase().mdWorker(), "wrkr_id");
    ListEach(state, workers, [](TFilter_Voucher& f, int32_t id) { f.WorkerId = id; }, false);
}
BENCHMARK(BM_WalkOfWorker)->Unit(benchmark::kMillisecond);

void BM_ListingOfArticle(benchmark::State& state) {
    static const std::vector<int32_t> articles = IdsOf(GetDatabase().mdArticle(), "artc_id");
    ListEach(state, articles, [](TFilter_Voucher& f, int32_t id) { f.ArticleId = id; }, true);
}
BENCHMARK(BM_ListingOfArticle)->Unit(benchmark::kMicrosecond);

void BM_ListingOfYear(benchmark::State& state) {
    static const int year = BusiestVoucherYear();
    const int order = static_cast<int>(state.range(0));
    double rows = 0;
    for (auto _ : state) {
        TFilter_Voucher filter;
        filter.SetYearCriterion(IntegerExpression(TExpressionOperator::Equal(), year));
        auto listing = TmgrVoucher::Instance().GetVoucherListing(filter, order);
        rows += listing->RecordCount();
        benchmark::DoNotOptimize(listing.get());
    }
    state.counters["rows_per_listing"] = rows / static_cast<double>(state.iterations());
    state.counters["year"] = year;
    state.SetLabel(VoucherListingOrderNames()[static_cast<size_t>(order)]);
}
BENCHMARK(BM_ListingOfYear)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);


}  // namespace
}  // namespace tulma::bench

int main(int argc, char** argv) {
    using namespace tulma;
    return bench::RunOnFreshDatasetM(argc, argv, "vouchers", bench::kSeed, [](const std::filesystem::path&) {
        std::cerr << "bench_vouchers: dataset M (seed " << bench::kSeed << "), "
                  << GetDatabase().mdVoucher().RecordCount() << " vouchers\n";
    });
}
