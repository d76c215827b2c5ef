// The reference dataset's random numbers: a small generator (SplitMix64) of our own, so a seed gives the
// same dataset with every compiler and standard library.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace tulma::bench {

class TDatasetRandom {
public:
    explicit TDatasetRandom(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A whole number in [0, n); 0 when n is 0.
    uint64_t Below(uint64_t n) { return n == 0 ? 0 : static_cast<uint64_t>((static_cast<unsigned __int128>(Next()) * n) >> 64); }
    // A whole number in [low, high]; low when high < low.
    int Between(int low, int high) {
        return high <= low ? low : low + static_cast<int>(Below(static_cast<uint64_t>(high - low) + 1));
    }
    // A number in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    bool Chance(double probability) { return Unit() < probability; }
    // An element of a non-empty list.
    template <class List>
    const auto& Pick(const List& list) {
        return list[static_cast<size_t>(Below(std::size(list)))];
    }
    // The list in a random order (Fisher-Yates).
    template <class T>
    void Shuffle(std::vector<T>& list) {
        for (size_t i = list.size(); i > 1; --i) std::swap(list[i - 1], list[static_cast<size_t>(Below(i))]);
    }

private:
    uint64_t state_;
};

}  // namespace tulma::bench
