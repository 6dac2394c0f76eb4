// The Excel export of a large project: the workbook of an existing
// calculation written to disk, and the calculation with it, as the
// export_excel command runs them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "boq/calculation.hpp"
#include "synthetic_project.hpp"
#include "xlsx/export_xlsx.hpp"

namespace {

namespace fs = std::filesystem;

const zorv::model::Project& project() {
    static const zorv::model::Project value = zorv::bench::synthetic_project(5000);
    return value;
}

// A fresh folder under the system's temporary folder, removed at the end.
class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "zorv-xlsx-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw fs::filesystem_error("mkdtemp", std::error_code(errno, std::generic_category()));
        path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

void report_size(benchmark::State& state, const fs::path& file) {
    state.counters["workbook_bytes"] = static_cast<double>(fs::file_size(file));
}

void export_workbook(benchmark::State& state) {
    const BenchFolder folder;
    const auto target = folder.path() / "bench.xlsx";
    const auto calculation = zorv::boq::calculate_with_bill(project());
    for (auto _ : state) {
        if (!zorv::xlsx::export_xlsx(project(), calculation, target))
            state.SkipWithError("export failed");
    }
    report_size(state, target);
}

void calculate_and_export(benchmark::State& state) {
    const BenchFolder folder;
    const auto target = folder.path() / "bench.xlsx";
    for (auto _ : state) {
        const auto calculation = zorv::boq::calculate_with_bill(project());
        if (!zorv::xlsx::export_xlsx(project(), calculation, target))
            state.SkipWithError("export failed");
    }
    report_size(state, target);
}

BENCHMARK(export_workbook)->Unit(benchmark::kMillisecond);
BENCHMARK(calculate_and_export)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
