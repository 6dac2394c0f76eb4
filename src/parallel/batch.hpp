#pragma once
#include <atomic>
#include <functional>
#include <vector>

namespace zorv::parallel {

// Jobs gathered while going through one large value (the slices of its
// lists, the rows of its tables), then run side by side in one go.
class Batch {
  public:
    void add(std::function<void()> job) { jobs_.push_back(std::move(job)); }
    bool empty() const { return jobs_.empty(); }

    // Runs the jobs gathered so far (side by side when there are enough of
    // them to pay for it), then forgets them.
    void run();

    // A job that finds a fault marks it; the rest of the batch may stop
    // early, and the caller asks after run().
    void mark_fault() { fault_ = true; }
    bool faulty() const { return fault_; }

  private:
    std::vector<std::function<void()>> jobs_;
    std::atomic<bool> fault_ = false;
};

}  // namespace zorv::parallel
