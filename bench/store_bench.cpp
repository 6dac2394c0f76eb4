// Saving and loading a large project (the 5,500-row synthetic project) in
// the store, beside the yardsticks they are judged by, in the same run:
// an unchanged save against reading its argument and writing the project
// text; a changed save against the same plus the SQLite write of the new
// text (the version, its pruning and the row, in one transaction); loading
// (the command's work: the stored row read, then replied as stored) against
// reading the stored text. Beside it, the full way a row stored before the
// load form was kept still takes: floor data aligned, the reply written.
// route_bench prints the ratios.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "app/args.hpp"
#include "bench_folder.hpp"
#include "model/project_json.hpp"
#include "run_benchmarks.hpp"
#include "store/store.hpp"
#include "synthetic_project.hpp"

namespace {

using zorv::bench::BenchFolder;

const zorv::model::Project& project() {
    static const zorv::model::Project value = zorv::bench::synthetic_project();
    return value;
}

const std::string& project_text() {
    static const std::string text = zorv::model::write_project(project());
    return text;
}

// The project's text with the given client.
std::string changed_text(const std::string& client) {
    auto changed = project();
    changed.info.client = client;
    return zorv::model::write_project(changed);
}

// save_project's argument object for project 1, with the given client.
std::string save_message(const std::string& client) {
    return R"({"id":1,"project":)" + changed_text(client) + "}";
}

const std::string& unchanged_message() {
    static const std::string text = R"({"id":1,"project":)" + project_text() + "}";
    return text;
}

// A store in a fresh folder holding the project as project 1.
struct BenchStore {
    BenchFolder folder;
    zorv::store::Store store = zorv::store::Store::open(folder.path() / "zt.db").value();
    std::int64_t id = store.create_project(project()).value();
};

zorv::model::Project read_argument(const std::string& message) {
    auto args = zorv::app::Args::parse("save_project", message);
    return args->project().value();
}

void read_argument_and_write(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(zorv::model::write_project(read_argument(unchanged_message())));
}

void save_unchanged(benchmark::State& state) {
    BenchStore bench;
    for (auto _ : state)
        if (!bench.store.save_project(bench.id, read_argument(unchanged_message())))
            state.SkipWithError("save failed");
}

void save_changed(benchmark::State& state) {
    BenchStore bench;
    const std::array messages = {save_message("a"), save_message("b")};
    std::size_t turn = 0;
    for (auto _ : state)
        if (!bench.store.save_project(bench.id, read_argument(messages[++turn % 2])))
            state.SkipWithError("save failed");
}

// The statements of a changed save on texts already at hand.
void sqlite_write(benchmark::State& state) {
    BenchStore bench;
    auto& db = bench.store.db();
    const std::array texts = {project_text(), changed_text("b")};
    std::size_t turn = 0;
    for (auto _ : state) {
        auto transaction = zorv::store::Transaction::begin(db).value();
        const auto& old_text = texts[turn % 2];
        const auto& new_text = texts[++turn % 2];
        auto snapshot = db.prepare(
                              "INSERT INTO project_versions(project_id, data, saved_at) "
                              "VALUES (?1, ?2, ?3)")
                            .value();
        (void)snapshot.bind(1, bench.id).bind(2, old_text).bind(3, std::int64_t{1}).run();
        auto prune = db.prepare(
                           "DELETE FROM project_versions WHERE project_id = ?1 AND version_id "
                           "NOT IN (SELECT version_id FROM project_versions WHERE project_id = ?1 "
                           "ORDER BY version_id DESC LIMIT ?2)")
                         .value();
        (void)prune.bind(1, bench.id).bind(2, std::int64_t{20}).run();
        auto update = db.prepare(
                            "UPDATE projects SET name = ?2, client = ?3, plot_no = ?4, data = ?5, "
                            "updated_at = ?6 WHERE id = ?1")
                          .value();
        update.bind(1, bench.id).bind(2, "n").bind(3, "c").bind(4, "p").bind(5, new_text);
        (void)update.bind(6, std::int64_t{1}).run();
        if (!transaction.commit()) state.SkipWithError("commit failed");
    }
}

void read_stored_text(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(zorv::model::read_project_text(project_text()));
}

void load_loop(benchmark::State& state, BenchStore& bench) {
    for (auto _ : state)
        if (!bench.store.load_project_json(bench.id)) state.SkipWithError("load failed");
    state.counters["project_bytes"] = static_cast<double>(project_text().size());
}

void load(benchmark::State& state) {
    BenchStore bench;
    auto form = bench.store.db().prepare("SELECT load_form FROM projects").value();
    if (!form.step().value_or(false) || form.column_int64(0) != zorv::model::PROJECT_TEXT_FORM)
        state.SkipWithError("the project is not stored in the load form");
    load_loop(state, bench);
}

// A row stored before the load form was kept.
void load_full_way(benchmark::State& state) {
    BenchStore bench;
    if (!bench.store.db().execute("UPDATE projects SET load_form = 0"))
        state.SkipWithError("unmarking failed");
    load_loop(state, bench);
}

BENCHMARK(read_argument_and_write)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(save_unchanged)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(save_changed)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(sqlite_write)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(read_stored_text)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(load)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(load_full_way)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return zorv::bench::run_benchmarks(argc, argv);
}
