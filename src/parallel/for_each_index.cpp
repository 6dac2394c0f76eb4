#include "parallel/for_each_index.hpp"

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace zorv::parallel {
namespace {

// The processors this program may run on: fewer than the machine has when it
// is pinned to some (a container, taskset), and then more threads would only
// take turns.
unsigned usable_cores() {
#if defined(__linux__)
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return static_cast<unsigned>(CPU_COUNT(&allowed));
#endif
    return std::thread::hardware_concurrency();
}

// Started on first use and kept for the life of the program, so a call costs
// a wake-up rather than thread starts.
class Workers {
  public:
    Workers() {
        const unsigned cores = usable_cores();
        const unsigned helpers = std::min(cores > 1 ? cores - 1 : 0u, 7u);
        for (unsigned i = 0; i < helpers; ++i)
            threads_.emplace_back([this] { serve(); });
    }

    ~Workers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& thread : threads_)
            thread.join();
    }

    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // False when the workers are busy with another call, or this is a call
    // from inside a job, or there are no workers.
    bool run(std::size_t count, const std::function<void(std::size_t)>& job) {
        if (inside_job) return false;  // (the caller may hold call_ already)
        std::unique_lock one_call(call_, std::try_to_lock);
        if (!one_call || threads_.empty()) return false;
        {
            std::lock_guard lock(mutex_);
            job_ = &job;
            count_ = count;
            next_ = 0;
            error_ = nullptr;
            ++batch_;
        }
        wake_.notify_all();
        take_jobs(job, count);
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return busy_ == 0; });
        job_ = nullptr;  // late wakers find nothing to join
        if (error_) std::rethrow_exception(error_);
        return true;
    }

  private:
    void serve() {
        std::uint64_t seen = 0;
        std::unique_lock lock(mutex_);
        while (true) {
            wake_.wait(lock, [&] { return stopping_ || (job_ != nullptr && batch_ != seen); });
            if (stopping_) return;
            seen = batch_;
            const auto* job = job_;
            const std::size_t count = count_;
            ++busy_;
            lock.unlock();
            take_jobs(*job, count);
            lock.lock();
            if (--busy_ == 0) finished_.notify_one();
        }
    }

    void take_jobs(const std::function<void(std::size_t)>& job, std::size_t count) {
        inside_job = true;
        for (std::size_t i = next_.fetch_add(1); i < count; i = next_.fetch_add(1)) {
            try {
                job(i);
            } catch (...) {
                std::lock_guard lock(mutex_);
                if (!error_) error_ = std::current_exception();
            }
        }
        inside_job = false;
    }

    static thread_local bool inside_job;

    std::mutex call_;  // one call at a time
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    const std::function<void(std::size_t)>* job_ = nullptr;
    std::size_t count_ = 0;
    std::atomic<std::size_t> next_ = 0;
    std::uint64_t batch_ = 0;
    int busy_ = 0;  // workers inside the current call
    bool stopping_ = false;
    std::exception_ptr error_;
    std::vector<std::thread> threads_;
};

thread_local bool Workers::inside_job = false;

}  // namespace

bool side_by_side_possible() {
    static const bool possible = usable_cores() > 1;
    return possible;
}

void for_each_index(std::size_t count, const std::function<void(std::size_t)>& job) {
    static Workers workers;
    if (count > 1 && workers.run(count, job)) return;
    for (std::size_t i = 0; i < count; ++i)
        job(i);
}

}  // namespace zorv::parallel
