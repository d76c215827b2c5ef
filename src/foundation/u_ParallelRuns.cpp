/*
 * Fans a job's parts out to threads, keeps part 0 for the caller, and stores exceptions so that
 * started threads are joined before one is rethrown.
 */
#include "foundation/u_ParallelRuns.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace tulma {

// hardware_concurrency may return 0 when unknown; the clamp turns that into 1.
unsigned ParallelThreads() { return std::clamp(std::thread::hardware_concurrency(), 1u, 8u); }

void RunInParallel(size_t count, const std::function<void(size_t)>& work) {
    // One slot per part, sized up front: threads write different elements, so no lock is needed.
    std::vector<std::exception_ptr> failures(count);
    auto run = [&](size_t part) {
        try {
            work(part);
        } catch (...) {
            failures[part] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(count);
    std::vector<size_t> left;  // parts no thread could be started for
    left.reserve(count);
    for (size_t part = 1; part < count; ++part) {
        try {
            threads.emplace_back(run, part);
        } catch (const std::system_error&) {
            left.push_back(part);
        }
    }
    if (count > 0) run(0);
    for (size_t part : left) run(part);
    for (auto& thread : threads) thread.join();
    for (const auto& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

}  // namespace tulma
