// Where benchmark programs put their datasets and how they open one: every benchmark generates its data
// into a fresh folder and loads it into the data store exactly as the program does.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace tulma::bench {

// A new empty folder named after the benchmark ("tulma-bench-<name>-XXXXXX") under $TULMA_BENCH_DIR, or
// the system's temporary folder when that is unset. Raises std::runtime_error when it cannot be made.
std::filesystem::path MakeBenchDataDir(std::string_view name);

// The dataset of counts and seed, generated once into "tulma-dataset-<name>" under $TULMA_BENCH_DIR (or the
// temporary folder) and kept there for later runs; a folder without its completion mark is made again.
// Benchmarks that change data work on a copy (CopyDataset), so the kept dataset never changes.
struct TDatasetCounts;
std::filesystem::path CachedDataset(std::string_view name, const TDatasetCounts& counts, uint64_t seed);
// A new folder (as MakeBenchDataDir(name)) holding a copy of the table files of source.
std::filesystem::path CopyDataset(const std::filesystem::path& source, std::string_view name);

// Points the settings at dir (no settings file is read or written) and loads it into a fresh data store.
void OpenBenchDataDir(const std::filesystem::path& dir);

}  // namespace tulma::bench
