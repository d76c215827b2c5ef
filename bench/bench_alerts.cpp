// The alert query on the reference dataset M (200 000 vouchers), as the program runs it at every login and
// for the status bar, with "now" set to the day after the dataset's last voucher:
//   OverdueLoans      the listing of every overdue short-term loan;
//   ExpiringPieces    the listing of the pieces past or near their expiry;
//   Counts            both counts (the status bar, and the login's question whether to open the window);
//   AlertsAtLogin     what the login costs: the status bar's count, whether there is anything to show, and
//                     the alerts window's two listings;
//   WorkerOverdue     one worker's overdue count through the worker index (workers in turn).
// TULMA_BENCH_DIR names the folder the dataset goes into (default: the system's temporary folder).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <vector>

#include "foundation/u_Clock.h"
#include "managers/u_mgr_Alerts.h"
#include "store/u_dmDatabase.h"
#include "support/u_BenchDataDir.h"
#include "support/u_BenchRun.h"
#include "support/u_DatasetGenerator.h"

namespace tulma::bench {
namespace {

constexpr uint64_t kSeed = 20240314;

void BM_OverdueLoans(benchmark::State& state) {
    double rows = 0;
    for (auto _ : state) {
        auto loans = TmgrAlerts::Instance().OverdueLoans();
        rows += loans->RecordCount();
        benchmark::DoNotOptimize(loans.get());
    }
    state.counters["rows"] = rows / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverdueLoans)->Unit(benchmark::kMillisecond);

void BM_ExpiringPieces(benchmark::State& state) {
    double rows = 0;
    for (auto _ : state) {
        auto pieces = TmgrAlerts::Instance().ExpiringPieces();
        rows += pieces->RecordCount();
        benchmark::DoNotOptimize(pieces.get());
    }
    state.counters["rows"] = rows / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ExpiringPieces)->Unit(benchmark::kMillisecond);

void BM_Counts(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(TmgrAlerts::Instance().CountOverdueLoans());
        benchmark::DoNotOptimize(TmgrAlerts::Instance().CountExpiringPieces());
    }
}
BENCHMARK(BM_Counts)->Unit(benchmark::kMillisecond);

void BM_AlertsAtLogin(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(TmgrAlerts::Instance().CountOverdueLoans());
        if (TmgrAlerts::Instance().HasAlerts()) {
            auto loans = TmgrAlerts::Instance().OverdueLoans();
            auto pieces = TmgrAlerts::Instance().ExpiringPieces();
            benchmark::DoNotOptimize(loans.get());
            benchmark::DoNotOptimize(pieces.get());
        }
    }
}
BENCHMARK(BM_AlertsAtLogin)->Unit(benchmark::kMillisecond);

void BM_WorkerOverdue(benchmark::State& state) {
    static const std::vector<int32_t> workers = [] {
        std::vector<int32_t> ids;
        TMemTable& table = GetDatabase().mdWorker();
        for (table.First(); !table.Eof(); table.Next()) ids.push_back(table.FieldByName("wrkr_id").AsInteger());
        return ids;
    }();
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TmgrAlerts::Instance().CountOverdueLoans(-1, workers[next]));
        if (++next == workers.size()) next = 0;
    }
}
BENCHMARK(BM_WorkerOverdue)->Unit(benchmark::kMicrosecond);

// The day after the latest voucher, so the dataset's open loans are as overdue as they would be in use.
TDateTime DayAfterLastVoucher() {
    TMemTable& vouchers = GetDatabase().mdVoucher();
    double last = 0;
    for (vouchers.First(); !vouchers.Eof(); vouchers.Next())
        last = std::max(last, vouchers.FieldByName("vouc_eff_dt").AsFloat());
    return TDateTime(last).DatePart().AddDays(1.4);
}

}  // namespace
}  // namespace tulma::bench

int main(int argc, char** argv) {
    using namespace tulma;
    return bench::RunOnFreshDatasetM(argc, argv, "alerts", bench::kSeed, [](const std::filesystem::path&) {
        const TDateTime now = bench::DayAfterLastVoucher();
        dmCommon().SetTimeSource([now] { return now; });
        std::cerr << "bench_alerts: dataset M (seed " << bench::kSeed << "), " << GetDatabase().mdVoucher().RecordCount()
                  << " vouchers, " << GetDatabase().mdPiece().RecordCount() << " pieces, now "
                  << now.DateTimeText() << "\n";
    });
}
