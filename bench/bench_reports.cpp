// The printed report "Doklady" (TUL-200-dkl) over every voucher of the busiest year of the reference dataset
// M (about 50 000 vouchers, some 1 000 pages), generated once per run into a temporary folder:
//   DokladyPages   Execute to the complete page store (the listing, the layout, the page count);
//   DokladyPdf     the same and the PDF file written from it.
//   LabelSheetPdf  "Štítky s čárovým kódem" (TUL-500-stk) of all 20 000 articles written to a PDF file.
// Counters: pages, drawing items and the page store's size (items and their texts), which is what a report
// holds while its pages are previewed or written: the data set is freed once the pages are laid out. The
// label sheet counts its peak resident memory during the run (peak_MB, the process's high-water mark reset
// before the run) and how far that rose above the memory held when the run began (rise_MB).
// TULMA_BENCH_DIR names the folder the dataset goes into (default: the system's temporary folder).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

#include "foundation/u_Expression.h"
#include "reports/printed/u_PageEnginePainter.h"
#include "reports/printed/u_PageEnginePreview.h"
#include "reports/printed/u_rp_Registration.h"
#include "reports/printed/u_rp_doklady.h"
#include "reports/printed/u_rp_stitky.h"
#include "store/u_dmDatabase.h"
#include "support/u_BenchDataDir.h"
#include "support/u_BenchRun.h"
#include "support/u_BenchQtApplication.h"
#include "support/u_DatasetGenerator.h"

namespace tulma::bench {
namespace {

constexpr uint64_t kSeed = 20240314;

// The preview of the benchmark: notes the pages and the memory held, and writes the PDF when asked to.
class TMeasuringPreview : public TPreviewInterface {
public:
    std::string PdfPath;
    int Pages = 0;
    size_t Items = 0;
    size_t StoreBytes = 0;
    void Show(std::unique_ptr<TPageStore> store) override { ShowModal(*store); }
    void ShowModal(const TPageStore& store) override {
        Pages = store.PageCount();
        Items = 0;
        StoreBytes = 0;
        for (int page = 0; page < store.PageCount(); ++page) {
            const auto& items = store.Page(page).Items;
            Items += items.size();
            StoreBytes += items.capacity() * sizeof(TPageItem);
            for (const auto& item : items)
                if (item.Text.capacity() > 15) StoreBytes += item.Text.capacity() + 1;
        }
        if (!PdfPath.empty()) WritePdf(store, PdfPath);
    }
};

void RunDoklady(benchmark::State& state, bool pdf) {
    static const int year = BusiestVoucherYear();
    auto preview = std::make_unique<TMeasuringPreview>();
    TMeasuringPreview* measuring = preview.get();
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("tulma-bench-doklady-" + std::to_string(getpid()) + ".pdf");
    if (pdf) measuring->PdfPath = file.string();
    RegisterPreviewInterface(std::move(preview));
    TVELDReport& report = *GlobalReportManager().FindById("TUL-200-dkl");
    for (auto _ : state) {
        TqrpOptionsDoklady options;
        options.VoucherFilter->SetYearCriterion(IntegerExpression(TExpressionOperator::Equal(), year));
        options.PageCount = true;
        report.Execute(options);
    }
    state.counters["pages"] = measuring->Pages;
    state.counters["items"] = static_cast<double>(measuring->Items);
    state.counters["store_MB"] = static_cast<double>(measuring->StoreBytes) / (1024.0 * 1024.0);
    if (pdf) {
        std::error_code error;
        state.counters["pdf_MB"] = static_cast<double>(std::filesystem::file_size(file, error)) / (1024.0 * 1024.0);
        std::filesystem::remove(file, error);
    }
    RegisterPreviewInterface(nullptr);
}

// A line "<key>: <n> kB" of /proc/self/status in megabytes; 0 when the system has none.
double StatusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
    return 0.0;
}

// Resets the process's peak resident memory to what it holds now (Linux 4.0 and later).
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

void BM_LabelSheetPdf(benchmark::State& state) {
    auto preview = std::make_unique<TMeasuringPreview>();
    TMeasuringPreview* measuring = preview.get();
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("tulma-bench-labels-" + std::to_string(getpid()) + ".pdf");
    measuring->PdfPath = file.string();
    RegisterPreviewInterface(std::move(preview));
    TVELDReport& report = *GlobalReportManager().FindById("TUL-500-stk");
    double start = 0, peak = 0;
    for (auto _ : state) {
        TqrpOptionsStitky options;
        options.Layout = TLabelSheetLayout();
        options.Subject = TLabelSubject::Articles;
        ResetPeakMemory();
        start = StatusMegabytes("VmRSS");
        report.Execute(options);
        peak = StatusMegabytes("VmHWM");
    }
    state.counters["pages"] = measuring->Pages;
    state.counters["items"] = static_cast<double>(measuring->Items);
    state.counters["peak_MB"] = peak;
    state.counters["rise_MB"] = peak - start;
    std::error_code error;
    state.counters["pdf_MB"] = static_cast<double>(std::filesystem::file_size(file, error)) / (1024.0 * 1024.0);
    std::filesystem::remove(file, error);
    RegisterPreviewInterface(nullptr);
}
BENCHMARK(BM_LabelSheetPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DokladyPages(benchmark::State& state) { RunDoklady(state, false); }
BENCHMARK(BM_DokladyPages)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DokladyPdf(benchmark::State& state) { RunDoklady(state, true); }
BENCHMARK(BM_DokladyPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace tulma::bench

int main(int argc, char** argv) {
    using namespace tulma;
    return bench::WithQApplication(argc, argv, [&] {
        return bench::RunOnFreshDatasetM(argc, argv, "reports", bench::kSeed, [](const std::filesystem::path&) {
            RegisterPrintedReports();
            std::cerr << "bench_reports: dataset M (seed " << bench::kSeed << "), "
                      << GetDatabase().mdVoucher().RecordCount() << " vouchers\n";
        });
    });
}
