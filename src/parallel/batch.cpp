#include "parallel/batch.hpp"

#include "parallel/for_each_index.hpp"

namespace zorv::parallel {

void Batch::run() {
    // Each job is a slice of a few dozen rows or a few pages of text: a
    // handful of them (a small project) is less work than waking the
    // workers, so they run in turn here.
    constexpr std::size_t fewest_shared_jobs = 16;
    if (jobs_.size() < fewest_shared_jobs) {
        for (const auto& job : jobs_)
            job();
    } else {
        for_each_index(jobs_.size(), [this](std::size_t i) { jobs_[i](); });
    }
    jobs_.clear();
}

}  // namespace zorv::parallel
