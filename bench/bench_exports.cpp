// "Excel - Doklady" (TUL-x200-dkl) over every voucher of the busiest year of the reference dataset M, from
// the options to a finished .xlsx file: listing, priced working data set, definition tree, rendering. Reports
// the rows written, the file size and how far the resident memory peaks above where the run started.
// TULMA_BENCH_DIR names the folder the dataset and the workbooks go into (default: the temporary folder).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "foundation/u_Expression.h"
#include "managers/u_mgr_Voucher.h"
#include "reports/exports/u_xls_doklady.h"
#include "store/u_dmDatabase.h"
#include "support/u_BenchDataDir.h"
#include "support/u_BenchRun.h"
#include "support/u_DatasetGenerator.h"

namespace tulma::bench {
namespace {

constexpr uint64_t kSeed = 20240314;

std::filesystem::path& DataDir() {
    static std::filesystem::path dir;
    return dir;
}

// A value in kB of /proc/self/status ("VmRSS", "VmHWM"); 0 when it cannot be read.
long StatusKb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
    return 0;
}

// Resets the peak resident size to the current one (Linux), so the peak measures this run alone.
void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_DokladyOfAYear(benchmark::State& state) {
    static const int year = BusiestVoucherYear();
    TReportXLSDoklady report;
    report.ReportId = "TUL-x200-dkl";
    report.Title = "Excel - Doklady";
    const std::filesystem::path path = DataDir() / "Excel - Doklady.xlsx";
    ResetPeakResident();
    const long residentBefore = StatusKb("VmRSS");
    for (auto _ : state) {
        TqrpOptionsXLSDoklady options;
        options.VoucherFilter->SetYearCriterion(IntegerExpression(TExpressionOperator::Equal(), year));
        report.ExportToFile(options, path);
    }
    std::error_code error;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path, error)) / 1e6;
    // The rows written are the year's vouchers, counted once outside the timing.
    TFilter_Voucher filter;
    filter.SetYearCriterion(IntegerExpression(TExpressionOperator::Equal(), year));
    state.counters["rows"] = TmgrVoucher::Instance().GetVoucherListing(filter, vloDateNewest)->RecordCount();
    state.counters["year"] = year;
    state.counters["peak_rss_above_start_MB"] = static_cast<double>(StatusKb("VmHWM") - residentBefore) / 1024.0;
}
BENCHMARK(BM_DokladyOfAYear)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tulma::bench

int main(int argc, char** argv) {
    using namespace tulma;
    return bench::RunOnFreshDatasetM(argc, argv, "exports", bench::kSeed, [](const std::filesystem::path& dir) {
        bench::DataDir() = dir;
        std::cerr << "bench_exports: dataset M (seed " << bench::kSeed << "), "
                  << GetDatabase().mdVoucher().RecordCount() << " vouchers\n";
    });
}
