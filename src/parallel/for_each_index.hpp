#pragma once
#include <cstddef>
#include <functional>

namespace zorv::parallel {

// Runs job(i) once for every i below `count`, on a few shared worker threads
// and the calling thread, and returns when all have run. An exception a job
// throws is rethrown here (then other jobs may or may not have run). A call made
// while the workers serve another call, or from inside a job, runs its jobs
// on the calling thread: the answer is the same, only slower.
void for_each_index(std::size_t count, const std::function<void(std::size_t)>& job);

// Whether jobs can run side by side at all: false on a single usable core,
// where splitting work into parts only adds the cost of the parts.
bool side_by_side_possible();

}  // namespace zorv::parallel
