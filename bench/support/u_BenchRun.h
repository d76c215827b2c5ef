// The frame every dataset benchmark program runs in: its benchmarks over a freshly generated dataset M,
// opened as the program opens its data, and cleaned away afterwards; and figures of that dataset.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace tulma::bench {

// Runs the benchmarks named on the command line over a new dataset M of seed in a folder named after name
// (MakeBenchDataDir). prepare runs once the dataset is open, before the first benchmark; finish after the
// last, before the data store is reset and the folder removed. Answers main's exit status: 1 for an
// argument the benchmark library does not know, else 0.
int RunOnFreshDatasetM(int argc, char** argv, std::string_view name, uint64_t seed,
                       const std::function<void(const std::filesystem::path&)>& prepare = {},
                       const std::function<void()>& finish = {});

// The effective year with the most vouchers of the open data store (the earliest of equals; 0 for none).
int BusiestVoucherYear();

}  // namespace tulma::bench
