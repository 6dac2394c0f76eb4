// The CAD import run on a large export, beside a reference read of the same
// two texts: one pass cutting records at line feeds and fields at commas
// outside quotes into views, no copies; and the commands import_run and
// import_apply as the page calls them, argument text to reply text through
// the dispatcher. The ratios are printed at the end.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <iostream>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "app/application.hpp"
#include "bench_folder.hpp"
#include "cad_import/run.hpp"
#include "json/writer.hpp"
#include "model/project_json.hpp"
#include "scripted_host.hpp"
#include "synthetic_export.hpp"
#include "text/message_fill.hpp"

namespace {

using zorv::bench::SyntheticExport;

const SyntheticExport& full_export() {
    static const SyntheticExport texts = zorv::bench::synthetic_export();
    return texts;
}

// The smaller input for the scaling ratio that main prints from run_import_full and
// run_import_tenth.
const SyntheticExport& tenth_export() {
    static const SyntheticExport texts = zorv::bench::synthetic_export(2000, 20);
    return texts;
}

const zorv::model::Project& project() {
    static const zorv::model::Project p = zorv::model::Project::create("bench");
    return p;
}

// Appends views into text, so the text must outlive them. One pass suffices: a comma or line feed
// ends a field unless a quote is open. The text a,"b,c" then a line feed and d gives a, "b,c" with
// its quotes kept, and d.
void cut_fields(std::string_view text, std::vector<std::string_view>& fields) {
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A doubled quote inside a quoted field flips the flag twice and leaves it as it was, so
        // escaped quotes need no case of their own.
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == ',' || c == '\n')) {
            fields.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    // The last field has no separator after it. Text that ends in a line feed therefore adds one
    // empty field here, and so does empty text.
    fields.push_back(text.substr(start));
}

void reference_read(benchmark::State& state) {
    std::vector<std::string_view> fields;
    // Room is set aside before timing, and clear() keeps the capacity, so the loop measures the
    // scan and not the vector's growth.
    fields.reserve(400000);
    for (auto _ : state) {
        fields.clear();
        cut_fields(full_export().quantities, fields);
        cut_fields(full_export().tables, fields);
        benchmark::DoNotOptimize(fields.data());
        // Makes the compiler treat the views as read by someone, so their stores cannot be
        // dropped.
        benchmark::ClobberMemory();
    }
    state.counters["fields"] = static_cast<double>(fields.size());
}

void run_import(benchmark::State& state, const SyntheticExport& texts) {
    // Filled before the loop, which keeps preparing the input out of the measured time.
    zorv::cad_import::ImportInput input;
    input.quantities = texts.quantities;
    input.tables = texts.tables;
    std::size_t rows = 0;
    for (auto _ : state) {
        auto run = zorv::cad_import::run_import(project(), input);
        // Sums the six row lists of the plan. Each iteration overwrites the sum, so the counter
        // shows one run's rows, not a total over the iterations.
        rows = run.plan.blockwork.size() + run.plan.openings.size() + run.plan.slabs.size() +
               run.plan.columns.size() + run.plan.footings.size() + run.plan.beams.size();
        benchmark::DoNotOptimize(run);
    }
    state.counters["plan_rows"] = static_cast<double>(rows);
}

void run_import_full(benchmark::State& state) {
    run_import(state, full_export());
}
void run_import_tenth(benchmark::State& state) {
    run_import(state, tenth_export());
}

// A started program on a fresh home with a signed-in administrator.
class Program {
  public:
    Program()
        : host_(
              {}, [](std::string_view, std::string_view) {}, [] {}) {
        const std::string home = folder_.path().string();
        // The three variables are set, replacing existing values, before Application::setup runs,
        // so whatever it looks up through them lies in the temporary folder and not in the user's
        // own home.
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
        app_ = std::move(*zorv::app::Application::setup(host_, {"zorv"}));
        (void)app_->call("create_admin",
                         R"({"username":"admin","displayName":"a","password":"12345678"})");
    }
    const zorv::app::Application& app() const { return *app_; }

  private:
    // Member order matters: the folder must exist before the constructor body uses its path.
    // Destruction runs in reverse, so the application goes first, then the host it was set up
    // with, and the folder last.
    zorv::bench::BenchFolder folder_;
    zorv::tools::ScriptedHost host_;
    std::unique_ptr<zorv::app::Application> app_;
};

// Started on first use and shared by both command benchmarks, so they run against the same
// signed-in application.
const Program& program() {
    static const Program p;
    return p;
}

// Builds {"project":…,"input":{"quantities":"…","tables":"…"}} once for both commands. The export
// texts hold quotes and line feeds, so append_quoted must turn them into JSON strings; the final
// two braces close the input and the whole argument.
const std::string& command_args() {
    static const std::string args = [] {
        std::string text =
            R"({"project":)" + zorv::model::write_project(project()) + R"(,"input":{"quantities":)";
        zorv::json::append_quoted(text, full_export().quantities);
        text += R"(,"tables":)";
        zorv::json::append_quoted(text, full_export().tables);
        return text + "}}";
    }();
    return args;
}

void round_trip(benchmark::State& state, const char* command) {
    std::size_t reply_size = 0;
    for (auto _ : state) {
        auto reply = program().app().call(command, command_args());
        // SkipWithError only marks the run as failed. The return is needed to leave before
        // reply->size() would be read from a failed reply.
        if (!reply) {
            state.SkipWithError(reply.error().c_str());
            return;
        }
        reply_size = reply->size();
        benchmark::DoNotOptimize(reply);
    }
    state.counters["reply_bytes"] = static_cast<double>(reply_size);
}

void import_run_command(benchmark::State& state) {
    round_trip(state, "import_run");
}
void import_apply_command(benchmark::State& state) {
    round_trip(state, "import_apply");
}

// The repetitions are what produce a median, which MedianReporter picks out for the ratios.
// Without them main would find no entry for the benchmark and print no ratio.
BENCHMARK(reference_read)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(run_import_full)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(run_import_tenth)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(import_run_command)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();
BENCHMARK(import_apply_command)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// Keeps the median of each benchmark for the ratios.
class MedianReporter : public benchmark::ConsoleReporter {
  public:
    // Stores medians under the bare function name, such as run_import_full, without the repetition
    // suffix, because main looks them up by that name. The times are in each benchmark's own unit,
    // so two can be divided only while both use milliseconds. The runs then go on to the usual
    // console output.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto& m = reporter.medians;
    // Rounds to one decimal: 34.56 becomes 345.6, then 346, and prints as 34.6.
    const auto ratio = [](double value) {
        return zorv::text::shortest_plain(std::round(value * 10) / 10);
    };
    // A command-line filter can leave benchmarks out, so each ratio is printed only when its
    // medians exist; at() would throw otherwise.
    if (m.contains("reference_read") && m.contains("run_import_full") &&
        m.contains("run_import_tenth")) {
        std::cout << "run_import / reference read: "
                  << ratio(m.at("run_import_full") / m.at("reference_read"))
                  << " (goal: at most 35)\n"
                  << "full size / tenth: "
                  << ratio(m.at("run_import_full") / m.at("run_import_tenth"))
                  << " (goal: at most 12)\n";
    }
    for (const char* command : {"import_run_command", "import_apply_command"})
        if (m.contains("reference_read") && m.contains(command))
            std::cout << command << " round trip / reference read: "
                      << ratio(m.at(command) / m.at("reference_read")) << " (goal: at most 50)\n";
    // The goals are only printed for comparison; a ratio above its goal does not change the exit
    // code.
    return 0;
}
