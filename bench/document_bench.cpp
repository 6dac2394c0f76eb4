// Project documents of a large project (5,000 rows), the store and the
// document in one folder on one disk: saving (load the stored project, build
// the indented document, write, flush, rename) and opening (read the file,
// the envelope and the project, store it as a new project), beside their
// yardsticks measured in the same run: reading the stored text plus writing
// the indented project in memory, and reading it plus writing the compact
// text. The flush's share shows as the difference between writing with and
// without it. The *_memory runs measure the peak memory above the start, as
// a multiple of the document's size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "bench_folder.hpp"
#include "json/writer.hpp"
#include "model/project_json.hpp"
#include "platform/replacing_file.hpp"
#include "store/project_document.hpp"
#include "store/store.hpp"
#include "synthetic_project.hpp"

namespace {

namespace fs = std::filesystem;
using zorv::bench::BenchFolder;

const std::string& project_text() {
    static const std::string text = zorv::model::write_project(zorv::bench::synthetic_project(5000));
    return text;
}

const zorv::model::Project& project() {
    static const zorv::model::Project value = zorv::model::read_project_text(project_text()).value();
    return value;
}

const std::string& document() {
    static const std::string text = zorv::store::write_project_document(project());
    return text;
}

// A store in a fresh folder holding the large project as project 1.
struct BenchStore {
    BenchFolder folder;
    zorv::store::Store store = zorv::store::Store::open(folder.path() / "zt.db").value();
    std::int64_t id = store.create_project(project()).value();
    fs::path document_path = folder.path() / "مشروع.zvproj";
};

void document_bytes(benchmark::State& state) {
    state.counters["document_bytes"] = static_cast<double>(document().size());
}

void save_project_file(benchmark::State& state) {
    BenchStore bench;
    for (auto _ : state)
        if (!bench.store.export_project_file(bench.id, bench.document_path))
            state.SkipWithError("export failed");
    document_bytes(state);
}

void save_yardstick(benchmark::State& state) {
    for (auto _ : state) {
        auto read = zorv::model::read_project_text(project_text());
        zorv::json::Writer writer(zorv::json::Layout::indented);
        zorv::model::write_project_pretty(writer, *read);
        benchmark::DoNotOptimize(writer.text().data());
    }
}

void build_document(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(zorv::store::write_project_document(project()));
    document_bytes(state);
}

void write_flush_rename(benchmark::State& state) {
    const BenchFolder folder;
    const auto target = folder.path() / "مشروع.zvproj";
    for (auto _ : state) {
        auto file = zorv::platform::ReplacingFile::create_beside(target, "").value();
        if (!file.write(document()) || !file.replace_target()) state.SkipWithError("write failed");
    }
}

void write_rename_unflushed(benchmark::State& state) {
    const BenchFolder folder;
    const auto target = folder.path() / "مشروع.zvproj";
    const auto temporary = folder.path() / "مشروع.tmp";
    for (auto _ : state) {
        { std::ofstream(temporary, std::ios::binary) << document(); }
        fs::rename(temporary, target);
    }
}

void open_project_file(benchmark::State& state) {
    BenchStore bench;
    (void)bench.store.export_project_file(bench.id, bench.document_path);
    for (auto _ : state) {
        const auto id = bench.store.import_project_file(bench.document_path);
        if (!id) state.SkipWithError("import failed");
        state.PauseTiming();
        (void)bench.store.delete_project(*id);
        state.ResumeTiming();
    }
    document_bytes(state);
}

void open_yardstick(benchmark::State& state) {
    for (auto _ : state) {
        auto read = zorv::model::read_project_text(project_text());
        benchmark::DoNotOptimize(zorv::model::write_project(*read));
    }
}

// Resident memory in bytes: the current figure, or the peak since the last
// reset_peak().
std::size_t resident_bytes(const char* field) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    std::size_t kib = 0;
    const std::string prefix = std::string(field) + ":";
    while (std::fgets(line, sizeof line, status))
        if (std::string_view(line).starts_with(prefix)) kib = std::strtoull(line + prefix.size(), nullptr, 10);
    std::fclose(status);
    return kib * 1024;
}

void reset_peak() {
    const int fd = ::open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
    if (fd < 0) return;
    (void)!::write(fd, "5", 1);
    ::close(fd);
}

template <class Run>
void peak_memory(benchmark::State& state, Run&& run) {
    BenchStore bench;
    (void)bench.store.export_project_file(bench.id, bench.document_path);
    double peak = 0;
    for (auto _ : state) {
        const std::size_t before = resident_bytes("VmRSS");
        reset_peak();
        run(bench);
        peak = static_cast<double>(resident_bytes("VmHWM") - before);
    }
    state.counters["peak_bytes"] = peak;
    state.counters["peak_per_document_byte"] = peak / static_cast<double>(document().size());
}

void save_memory(benchmark::State& state) {
    peak_memory(state, [](BenchStore& bench) {
        (void)bench.store.export_project_file(bench.id, bench.document_path);
    });
}

void open_memory(benchmark::State& state) {
    peak_memory(state, [](BenchStore& bench) {
        (void)bench.store.import_project_file(bench.document_path);
    });
}

BENCHMARK(save_project_file)->Unit(benchmark::kMillisecond);
BENCHMARK(save_yardstick)->Unit(benchmark::kMillisecond);
BENCHMARK(build_document)->Unit(benchmark::kMillisecond);
BENCHMARK(write_flush_rename)->Unit(benchmark::kMillisecond);
BENCHMARK(write_rename_unflushed)->Unit(benchmark::kMillisecond);
BENCHMARK(open_project_file)->Unit(benchmark::kMillisecond);
BENCHMARK(open_yardstick)->Unit(benchmark::kMillisecond);
BENCHMARK(save_memory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(open_memory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
