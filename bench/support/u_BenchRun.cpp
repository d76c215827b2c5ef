/*
 * Runs one benchmark program from command line to cleanup, on a dataset made for that run alone.
 * The data store is process-wide, so the benchmarks and both callbacks reach it without being
 * handed it.
 */
#include "support/u_BenchRun.h"

#include <benchmark/benchmark.h>

#include <map>
#include <system_error>

#include "store/u_dmDatabase.h"
#include "support/u_BenchDataDir.h"
#include "support/u_DatasetGenerator.h"

namespace tulma::bench {

int RunOnFreshDatasetM(int argc, char** argv, std::string_view name, uint64_t seed,
                       const std::function<void(const std::filesystem::path&)>& prepare,
                       const std::function<void()>& finish) {
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the library's own flags; a mistyped one ends the run before the
    // costly generation.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const std::filesystem::path dir = MakeBenchDataDir(name);
    GenerateDataset(dir, TDatasetSize::M, seed);
    OpenBenchDataDir(dir);
    if (prepare) prepare(dir);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (finish) finish();
    ResetDatabase();
    std::error_code error;
    // With an error code, a failed removal neither throws nor changes the exit status.
    std::filesystem::remove_all(dir, error);
    return 0;
}

int BusiestVoucherYear() {
    TMemTable& vouchers = GetDatabase().mdVoucher();
    std::map<int, int> perYear;
    for (vouchers.First(); !vouchers.Eof(); vouchers.Next()) ++perYear[vouchers.FieldByName("vouc_eff_year").AsInteger()];
    int year = 0, most = -1;
    for (const auto& [y, count] : perYear)
        if (count > most) year = y, most = count;
    return year;
}

}  // namespace tulma::bench
