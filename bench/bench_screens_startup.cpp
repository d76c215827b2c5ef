// The desktop program's start on the offscreen platform, at dataset M with 200 000 and with 1 000 000
// vouchers (arguments 1 and 3, the postings benchmark's datasets): StartToLogin from the main window's
// creation until the login dialog would show (running token, load under its progress dialog), LoginToMain
// from the login (the account's check) until the main window is shown and painted (report preview, the
// start-up backup under its progress dialog, overdue status, alerts). Counters give median, p95 and maximum
// in milliseconds and the total of the medians. The backup goes into a folder of its own under
// $TULMA_BENCH_DIR; the datasets are prepared by bench_postings (TULMA_BENCH_SIZES="1,3").
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/u_Settings.h"
#include "managers/u_mgr_Login.h"
#include "screens/main/u_frm_Main.h"
#include "store/u_dmDatabase.h"
#include "support/u_BenchDataDir.h"
#include "support/u_BenchQtApplication.h"

namespace tulma::bench {
namespace {

namespace fs = std::filesystem;
using TClock = std::chrono::steady_clock;

constexpr int kVoucherCounts[] = {50000, 200000, 400000, 1000000};

double Milliseconds(TClock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

double Quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
}

void BM_ProgramStart(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const char* root = std::getenv("TULMA_BENCH_DIR");
    const fs::path source =
        fs::path(root != nullptr && *root != '\0' ? root : fs::temp_directory_path().string()) /
        ("tulma-dataset-postings-" + std::to_string(kVoucherCounts[size]));
    if (!fs::exists(source / "Voucher.xml")) {
        state.SkipWithError("dataset missing: run bench_postings with TULMA_BENCH_SIZES first");
        return;
    }
    const fs::path dir = CopyDataset(source, "startup");
    // The start-up backup writes "backup" beside the working directory.
    const fs::path work = MakeBenchDataDir("startup-work");
    const fs::path before = fs::current_path();
    fs::current_path(work);
    std::vector<double> toLogin;
    std::vector<double> toMain;
    for (auto _ : state) {
        auto settings = std::make_unique<TTULMASettings>(fs::path());
        settings->SetDataDir(dir.string());
        ResetSettings(std::move(settings));
        ResetDatabase();
        TClock::time_point start = TClock::now();
        TClock::time_point login;
        bool shown = false;
        {
            TfrmMain frmMain;
            TStartupSteps steps = TfrmMain::ProgramStartupSteps();
            steps.Login = [&] {
                login = TClock::now();
                TmgrLogin::Instance().Login("admin", "tulma");
                return true;
            };
            if (frmMain.FormCreate(std::move(steps))) {
                frmMain.showMaximized();
                QApplication::processEvents();
                shown = true;
            }
            const TClock::time_point end = TClock::now();
            if (!shown) {
                state.SkipWithError("the start did not reach the main window");
                break;
            }
            toLogin.push_back(Milliseconds(login - start));
            toMain.push_back(Milliseconds(end - login));
        }
        ResetDatabase();
    }
    fs::current_path(before);
    std::error_code ignored;
    fs::remove_all(work, ignored);
    fs::remove_all(dir, ignored);
    if (toLogin.empty()) return;
    state.counters["start_to_login_median_ms"] = Quantile(toLogin, 0.5);
    state.counters["start_to_login_p95_ms"] = Quantile(toLogin, 0.95);
    state.counters["start_to_login_max_ms"] = Quantile(toLogin, 1.0);
    state.counters["login_to_main_median_ms"] = Quantile(toMain, 0.5);
    state.counters["login_to_main_p95_ms"] = Quantile(toMain, 0.95);
    state.counters["login_to_main_max_ms"] = Quantile(toMain, 1.0);
    const double total = Quantile(toLogin, 0.5) + Quantile(toMain, 0.5);
    state.counters["total_median_ms"] = total;
    state.SetLabel(std::to_string(kVoucherCounts[size]) + " vouchers, goal total < 3 s: " +
                   (total < 3000 ? "met" : "MISSED"));
}
BENCHMARK(BM_ProgramStart)->Arg(1)->Arg(3)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tulma::bench

int main(int argc, char** argv) {
    return tulma::bench::WithQApplication(argc, argv, [&] {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    });
}
