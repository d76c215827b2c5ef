// Where benchmark programs put their datasets and how they open one: every benchmark generates its data
// into a fresh folder and loads it into the data store exactly as the program does.
#pragma once

#include <filesystem>
#include <string_view>

namespace tulma::bench {

// A new empty folder named after the benchmark ("tulma-bench-<name>-XXXXXX") under $TULMA_BENCH_DIR, or
// the system's temporary folder when that is unset. Raises std::runtime_error when it cannot be made.
std::filesystem::path MakeBenchDataDir(std::string_view name);

// Points the settings at dir (no settings file is read or written) and loads it into a fresh data store.
void OpenBenchDataDir(const std::filesystem::path& dir);

}  // namespace tulma::bench
