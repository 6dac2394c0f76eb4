/*
 * Runs for_each_index with counts from 0 to 1000, nested and from several threads at once, and
 * counts the job runs in atomics. The counters are read right after the call returns, so the
 * checks also rely on the call waiting for its jobs.
 */
#include "parallel/for_each_index.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace zorv::parallel {
namespace {

// Every index runs exactly once, whatever the count.
void expect_each_once(std::size_t count) {
    // One counter per index, not one total, so a skipped index cannot be hidden by another that
    // ran twice.
    std::vector<std::atomic<int>> runs(count);
    for_each_index(count, [&](std::size_t i) { ++runs[i]; });
    for (std::size_t i = 0; i < count; ++i)
        ASSERT_EQ(runs[i].load(), 1) << i << " of " << count;
}

TEST(ForEachIndex, RunsEveryIndexOnce) {
    for (const std::size_t count : {0u, 1u, 2u, 7u, 1000u})
        expect_each_once(count);
    // Calls one after another reuse the same workers.
    for (int round = 0; round < 200; ++round)
        expect_each_once(50);
}

TEST(ForEachIndex, NestedAndSimultaneousCallsAllFinish) {
    std::atomic<int> inner_runs = 0;
    // Each outer job waits in its own inner call, so inner calls must finish even when the workers
    // are busy with outer jobs: 8 × 10 = 80 runs.
    for_each_index(8, [&](std::size_t) { for_each_index(10, [&](std::size_t) { ++inner_runs; }); });
    EXPECT_EQ(inner_runs.load(), 80);

    std::atomic<int> runs = 0;
    std::vector<std::thread> callers;
    for (int c = 0; c < 4; ++c)
        callers.emplace_back([&] {
            for (int round = 0; round < 50; ++round)
                for_each_index(20, [&](std::size_t) { ++runs; });
        });
    for (auto& caller : callers)
        caller.join();
    EXPECT_EQ(runs.load(), 4 * 50 * 20);
}

TEST(ForEachIndex, AJobsExceptionReachesTheCaller) {
    EXPECT_THROW(for_each_index(100,
                                [](std::size_t i) {
                                    if (i == 37) throw std::runtime_error("job 37");
                                }),
                 std::runtime_error);
    expect_each_once(100);  // the workers still serve the next call
}

}  // namespace
}  // namespace zorv::parallel
