// Project documents of a large project (5,000 rows), the store and the
// document in one folder on one disk: saving (load the stored project, build
// the indented document, write, flush, rename) and opening (read the file,
// the envelope and the project, store it as a new project), beside their
// yardsticks measured in the same run: reading the stored text plus writing
// the indented project in memory, and reading it plus writing the compact
// text. The flush's share shows as the difference between writing with and
// without it. The *_memory runs measure the peak memory above the start, as
// a multiple of the document's size: what operator new holds at its high mark
// beyond what it held before (SQLite's own cache aside).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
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
    static const std::string text =
        zorv::model::write_project(zorv::bench::synthetic_project(5000));
    return text;
}

const zorv::model::Project& project() {
    static const zorv::model::Project value =
        zorv::model::read_project_text(project_text()).value();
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
    for (auto _ : state)
        benchmark::DoNotOptimize(zorv::store::write_project_document(project()));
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

void read_document(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(zorv::store::read_file_envelope(document()));
    document_bytes(state);
}

void store_new_project(benchmark::State& state) {
    BenchStore bench;
    for (auto _ : state) {
        const auto id = bench.store.create_project(project());
        if (!id) state.SkipWithError("create failed");
        state.PauseTiming();
        (void)bench.store.delete_project(*id);
        state.ResumeTiming();
    }
}

void open_yardstick(benchmark::State& state) {
    for (auto _ : state) {
        auto read = zorv::model::read_project_text(project_text());
        benchmark::DoNotOptimize(zorv::model::write_project(*read));
    }
}

// Memory held through operator new (where every buffer of the document, the
// project and its text lives), and its high mark since the last reset.
std::atomic<std::size_t> held_bytes{0};
std::atomic<std::size_t> held_peak{0};

void* counted(void* block) {
    if (!block) throw std::bad_alloc();
    const std::size_t now = held_bytes += malloc_usable_size(block);
    std::size_t peak = held_peak.load();
    while (now > peak && !held_peak.compare_exchange_weak(peak, now)) {
    }
    return block;
}

// Kept apart so the compiler does not pair a free() with an inlined new.
[[gnu::noinline]] void uncounted(void* block) noexcept {
    if (!block) return;
    held_bytes -= malloc_usable_size(block);
    std::free(block);
}

template <class Run>
void peak_memory(benchmark::State& state, Run&& run) {
    BenchStore bench;
    (void)bench.store.export_project_file(bench.id, bench.document_path);
    double peak = 0;
    for (auto _ : state) {
        const std::size_t before = held_bytes.load();
        held_peak = before;
        run(bench);
        peak = static_cast<double>(held_peak.load() - before);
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
BENCHMARK(read_document)->Unit(benchmark::kMillisecond);
BENCHMARK(store_new_project)->Unit(benchmark::kMillisecond);
BENCHMARK(open_yardstick)->Unit(benchmark::kMillisecond);
BENCHMARK(save_memory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(open_memory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

void* operator new(std::size_t size) {
    return counted(std::malloc(size ? size : 1));
}
void* operator new[](std::size_t size) {
    return counted(std::malloc(size ? size : 1));
}
void operator delete(void* block) noexcept {
    uncounted(block);
}
void operator delete[](void* block) noexcept {
    uncounted(block);
}
void operator delete(void* block, std::size_t) noexcept {
    uncounted(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    uncounted(block);
}

BENCHMARK_MAIN();
