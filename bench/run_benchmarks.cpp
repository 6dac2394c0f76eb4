/*
 * Applies the memory settings first, so that they hold for each benchmark, and returns 1 without
 * running on unknown arguments.
 */
#include "run_benchmarks.hpp"

#include <benchmark/benchmark.h>

#include "platform/memory.hpp"

namespace zorv::bench {

int run_benchmarks(int argc, char** argv) {
    platform::keep_freed_memory();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace zorv::bench
