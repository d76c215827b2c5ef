// TmgrWorker.List on the reference dataset M (2 000 workers), unfiltered, in each of the three orders
// (0 number, 1 last and first name, 2 department) and once filtered to valid workers whose last name
// contains a text. TULMA_BENCH_DIR names the folder the dataset goes into.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "foundation/u_Expression.h"
#include "managers/u_mgr_Worker.h"
#include "store/u_dmDatabase.h"
#include "support/u_BenchDataDir.h"
#include "support/u_BenchRun.h"
#include "support/u_DatasetGenerator.h"

namespace tulma::bench {
namespace {

constexpr uint64_t kSeed = 20240314;

void BM_WorkerListInOrder(benchmark::State& state) {
    const int order = static_cast<int>(state.range(0));
    TFilter_Worker filter;
    int rows = 0;
    for (auto _ : state) {
        std::unique_ptr<TMemTable> list = TmgrWorker::Instance().List(filter, order);
        rows = list->RecordCount();
        benchmark::DoNotOptimize(list.get());
    }
    state.counters["rows"] = rows;
    state.SetLabel(WorkerListOrderNames()[static_cast<size_t>(order)]);
}
BENCHMARK(BM_WorkerListInOrder)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_WorkerListFiltered(benchmark::State& state) {
    TFilter_Worker filter;
    filter.Validity = 0;
    filter.SetLastNameCriterion(TextExpression(TExpressionOperator::Contains(), "ová"));
    int rows = 0;
    for (auto _ : state) {
        std::unique_ptr<TMemTable> list = TmgrWorker::Instance().List(filter, 1);
        rows = list->RecordCount();
        benchmark::DoNotOptimize(list.get());
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_WorkerListFiltered)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tulma::bench

int main(int argc, char** argv) { return tulma::bench::RunOnFreshDatasetM(argc, argv, "workers", tulma::bench::kSeed); }
