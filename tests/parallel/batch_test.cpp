#include "parallel/batch.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace zorv::parallel {
namespace {

TEST(Batch, RunsEachJobOnceThenForgetsThem) {
    Batch batch;
    std::vector<std::atomic<int>> runs(300);
    for (std::size_t i = 0; i < runs.size(); ++i)
        batch.add([&runs, i] { ++runs[i]; });
    batch.run();
    batch.run();  // nothing left to run
    for (std::size_t i = 0; i < runs.size(); ++i)
        ASSERT_EQ(runs[i].load(), 1) << i;
    EXPECT_TRUE(batch.empty());
    EXPECT_FALSE(batch.faulty());
    batch.add([&batch] { batch.mark_fault(); });
    batch.run();
    EXPECT_TRUE(batch.faulty());
}

TEST(Batch, AFewJobsRunInTurnOnTheCallingThread) {
    // Waking the workers for a small project's few slices costs more than
    // they save.
    Batch batch;
    std::vector<std::thread::id> ran_on(4);
    for (std::size_t i = 0; i < ran_on.size(); ++i)
        batch.add([&ran_on, i] { ran_on[i] = std::this_thread::get_id(); });
    batch.run();
    for (const auto& id : ran_on)
        EXPECT_EQ(id, std::this_thread::get_id());
}

}  // namespace
}  // namespace zorv::parallel
