// Running the parts of one job on several threads at once and waiting for all of them: the loads that
// parse and read a large file in pieces.
#pragma once

#include <cstddef>
#include <functional>

namespace tulma {

// The threads a job split into pieces uses at most: the machine's cores, at most 8.
unsigned ParallelThreads();

// Calls work(i) for every i in [0, count), each on a thread of its own (the caller's thread takes one), and
// returns when all have returned. A part whose thread cannot be started runs on the caller's thread. The
// failure of the lowest-numbered part that raised is raised again once all parts are done.
void RunInParallel(size_t count, const std::function<void(size_t)>& work);

}  // namespace tulma
