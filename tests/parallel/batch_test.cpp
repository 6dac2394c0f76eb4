#include "parallel/batch.hpp"

#include <gtest/gtest.h>

#include <atomic>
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

}  // namespace
}  // namespace zorv::parallel
