#pragma once

namespace zorv::bench {

// Runs the registered benchmarks with the memory settings the programs start
// with, so buffers are reused from call to call as they are there.
int run_benchmarks(int argc, char** argv);

}  // namespace zorv::bench
