#include "parallel/batch.hpp"

#include "parallel/for_each_index.hpp"

namespace zorv::parallel {

void Batch::run() {
    for_each_index(jobs_.size(), [this](std::size_t i) { jobs_[i](); });
    jobs_.clear();
}

}  // namespace zorv::parallel
