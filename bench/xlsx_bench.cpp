// The Excel export of a large project: the workbook of an existing
// calculation written to disk, and the calculation with it, as the
// export_excel command runs them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_folder.hpp"
#include "boq/calculation.hpp"
#include "synthetic_project.hpp"
#include "xlsx/export_xlsx.hpp"

namespace {

namespace fs = std::filesystem;

// Built on the first call and kept for the whole run, so both benchmarks work on the same project
// and pay for building it once.
const zorv::model::Project& project() {
    static const zorv::model::Project value = zorv::bench::synthetic_project(5000);
    return value;
}

// Call it after the timing loop: the file must exist by then, and reading its size there stays out
// of the measured time.
void report_size(benchmark::State& state, const fs::path& file) {
    state.counters["workbook_bytes"] = static_cast<double>(fs::file_size(file));
}

void export_workbook(benchmark::State& state) {
    const zorv::bench::BenchFolder folder("zorv-xlsx-bench");
    const auto target = folder.path() / "bench.xlsx";
    // Calculated before the loop, so the timing covers the export alone.
    const auto calculation = zorv::boq::calculate_with_bill(project());
    for (auto _ : state) {
        if (!zorv::xlsx::export_xlsx(project(), calculation, target))
            state.SkipWithError("export failed");
    }
    report_size(state, target);
}

void calculate_and_export(benchmark::State& state) {
    const zorv::bench::BenchFolder folder("zorv-xlsx-bench");
    const auto target = folder.path() / "bench.xlsx";
    for (auto _ : state) {
        // Calculated anew in each pass, so its cost is timed together with the export.
        const auto calculation = zorv::boq::calculate_with_bill(project());
        if (!zorv::xlsx::export_xlsx(project(), calculation, target))
            state.SkipWithError("export failed");
    }
    report_size(state, target);
}

BENCHMARK(export_workbook)->Unit(benchmark::kMillisecond);
BENCHMARK(calculate_and_export)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main, so it stands outside the unnamed namespace.
BENCHMARK_MAIN();
