// The calculate and review commands end to end on a large project: read the
// argument from the message text, compute, write the reply. simdjson's parse
// of the same project text is the yardstick.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <array>
#include <string>

#include "app/args.hpp"
#include "app/kept_calculation.hpp"
#include "boq/bill_json.hpp"
#include "boq/calculation.hpp"
#include "json/text_diff.hpp"
#include "json/text_edits.hpp"
#include "model/project_edits.hpp"
#include "model/project_json.hpp"
#include "review/review.hpp"
#include "review/review_json.hpp"
#include "run_benchmarks.hpp"
#include "synthetic_project.hpp"

namespace {

const std::string& project_text() {
    static const std::string text = zorv::model::write_project(zorv::bench::synthetic_project());
    return text;
}

const std::string& message() {
    static const std::string text = R"({"project":)" + project_text() + "}";
    return text;
}

const zorv::model::Project& project() {
    static const zorv::model::Project value =
        zorv::model::read_project_text(project_text()).value();
    return value;
}

void calculate_round_trip(benchmark::State& state) {
    std::size_t reply_bytes = 0;
    for (auto _ : state) {
        auto args = zorv::app::Args::parse("calculate", message());
        const auto result = zorv::boq::calculate_with_bill(args->project().value());
        zorv::json::Writer w;
        zorv::boq::write_calculation(w, result);
        reply_bytes = w.text().size();
        benchmark::DoNotOptimize(w.text().data());
    }
    state.counters["reply_bytes"] = static_cast<double>(reply_bytes);
}

void review_round_trip(benchmark::State& state) {
    for (auto _ : state) {
        auto args = zorv::app::Args::parse("review", message());
        const auto result = zorv::review::review(args->project().value());
        zorv::json::Writer w;
        zorv::review::write_review(w, result);
        benchmark::DoNotOptimize(w.text().data());
    }
}

void read_argument(benchmark::State& state) {
    for (auto _ : state) {
        auto args = zorv::app::Args::parse("calculate", message());
        benchmark::DoNotOptimize(args->project());
    }
}

void calculate_only(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(zorv::boq::calculate_with_bill(project()));
}

void write_calculation(benchmark::State& state) {
    const auto result = zorv::boq::calculate_with_bill(project());
    for (auto _ : state) {
        zorv::json::Writer w;
        zorv::boq::write_calculation(w, result);
        benchmark::DoNotOptimize(w.text().data());
    }
}

void review_only(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(zorv::review::review(project()));
}

// The same round trip at other sizes: the cost per row should stay level
// from 500 to 50,000 rows, and a small project should be no slower on many
// cores than on one (run this under taskset -c 0 to compare).
void calculate_scale(benchmark::State& state) {
    const auto rows = static_cast<std::size_t>(state.range(0));
    const std::string text =
        R"({"project":)" + zorv::model::write_project(zorv::bench::synthetic_project(rows)) + "}";
    for (auto _ : state) {
        auto args = zorv::app::Args::parse("calculate", text);
        const auto result = zorv::boq::calculate_with_bill(args->project().value());
        zorv::json::Writer w;
        zorv::boq::write_calculation(w, result);
        benchmark::DoNotOptimize(w.text().data());
    }
    state.counters["rows"] = benchmark::Counter(static_cast<double>(rows),
                                                benchmark::Counter::kIsIterationInvariantRate);
}

// The project after a user's few changes between two calls: `changed`
// column rows spread over the table, each a little taller.
zorv::model::Project edited_project(std::size_t changed) {
    auto edited = project();
    for (std::size_t i = 0; i < changed; ++i) {
        auto& column = edited.columns[i * edited.columns.size() / changed];
        column.height = column.height.value_or(3) + 0.25;
    }
    return edited;
}

std::string calculation_text(const zorv::model::Project& of) {
    zorv::json::Writer w;
    zorv::boq::write_calculation(w, zorv::boq::calculate_with_bill(of));
    return w.take();
}

// Finding the edits between the replies before and after those changes, as
// the window's channel does for each reply.
void reply_edits(benchmark::State& state) {
    const std::string before = calculation_text(project());
    const std::string after =
        calculation_text(edited_project(static_cast<std::size_t>(state.range(0))));
    std::size_t edits_bytes = 0;
    for (auto _ : state) {
        const auto edits = zorv::json::text_edits(before, after, after.size());
        edits_bytes = edits ? edits->size() : 0;
        benchmark::DoNotOptimize(edits);
    }
    state.counters["reply_bytes"] = static_cast<double>(after.size());
    state.counters["edits_bytes"] = static_cast<double>(edits_bytes);
}

// The same edits written from the two typed calculations, as the core does
// once it keeps the last one: unchanged rows are compared, never written.
void typed_reply_edits(benchmark::State& state) {
    const auto before = zorv::boq::calculate_with_bill(project());
    const auto after =
        zorv::boq::calculate_with_bill(edited_project(static_cast<std::size_t>(state.range(0))));
    std::size_t edits_bytes = 0;
    for (auto _ : state) {
        const auto edits = zorv::boq::calculation_edits(before, after, "ok", SIZE_MAX);
        edits_bytes = edits ? edits->size() : 0;
        benchmark::DoNotOptimize(edits);
    }
    state.counters["edits_bytes"] = static_cast<double>(edits_bytes);
}

// Applying the page's edits for those changes to the kept project text.
void apply_project_edits(benchmark::State& state) {
    const std::string after =
        zorv::model::write_project(edited_project(static_cast<std::size_t>(state.range(0))));
    const std::string edits = zorv::json::text_edits(project_text(), after, SIZE_MAX).value();
    if (zorv::json::apply_text_edits(project_text(), edits) != after)
        state.SkipWithError("the edits do not rebuild the project text");
    for (auto _ : state)
        benchmark::DoNotOptimize(zorv::json::apply_text_edits(project_text(), edits));
    state.counters["project_bytes"] = static_cast<double>(project_text().size());
    state.counters["edits_bytes"] = static_cast<double>(edits.size());
}

// The same edits made against the kept argument and applied to the project
// read from it, in place of reading the edited argument whole. Puts of
// values: applying them again gives the same project, so one copy serves.
void apply_typed_project_edits(benchmark::State& state) {
    const auto edited = edited_project(static_cast<std::size_t>(state.range(0)));
    const std::string after = R"({"project":)" + zorv::model::write_project(edited) + "}";
    const std::string edits = zorv::json::text_edits(message(), after, SIZE_MAX).value();
    auto typed = project();
    if (!zorv::model::apply_project_edits(typed, edits) || typed != edited)
        state.SkipWithError("the edits do not rebuild the typed project");
    for (auto _ : state)
        benchmark::DoNotOptimize(zorv::model::apply_project_edits(typed, edits));
    state.counters["edits_bytes"] = static_cast<double>(edits.size());
}

// A row put in the middle of the columns list, then taken out again: two
// splices of the list.
void splice_typed_project_rows(benchmark::State& state) {
    auto typed = project();
    const std::size_t middle = typed.columns.size() / 2;
    const std::string insert = R"([[["project","columns"],)" + std::to_string(middle) +
                               R"(,0,[{"mark":"C-new","count":2,"height":3.2}]]])";
    const std::string remove = R"([[["project","columns"],)" + std::to_string(middle) + ",1,[]]]";
    for (auto _ : state) {
        benchmark::DoNotOptimize(zorv::model::apply_project_edits(typed, insert));
        benchmark::DoNotOptimize(zorv::model::apply_project_edits(typed, remove));
    }
    if (typed != project()) state.SkipWithError("the splices do not give the project back");
    state.counters["rows"] = static_cast<double>(typed.columns.size());
}

// What the core does in the window for a live recalculation after a user's
// few changes: the kept argument's text edited, the edits applied to the
// kept project, the calculation, and its reply as edits to the kept one.
// The calls go to and fro between the project and the edited one.
void kept_calculate_round_trip(benchmark::State& state) {
    const std::string edited =
        R"({"project":)" +
        zorv::model::write_project(edited_project(static_cast<std::size_t>(state.range(0)))) + "}";
    const std::array<std::string, 2> texts = {message(), edited};
    const std::array<std::string, 2> edits = {
        zorv::json::text_edits(edited, message(), SIZE_MAX).value(),
        zorv::json::text_edits(message(), edited, SIZE_MAX).value()};
    zorv::app::KeptCalculation kept;
    std::string text;
    std::size_t reply_bytes = 0;
    const auto call = [&](std::size_t n, bool edited_call) {
        const std::size_t side = n % 2;
        auto args = zorv::app::Args::parse("calculate", edited_call ? text : texts[side]);
        zorv::app::CallKeeping keeping{std::to_string(n), edited_call ? std::to_string(n - 1) : "",
                                       edits[side], edited_call ? std::to_string(n - 1) : "",
                                       std::to_string(n)};
        args->set_keeping(&keeping);
        zorv::boq::Calculation result;
        {
            const auto typed = kept.project(*args).value();
            result = zorv::boq::calculate_with_bill(*typed);
        }
        auto reply = kept.calculation_reply(*args, std::move(result));
        reply_bytes = reply->size();
        if (edited_call && !keeping.answered_as_edits) state.SkipWithError("the reply went whole");
    };
    call(0, false);
    std::size_t n = 1;
    for (auto _ : state) {
        text =
            zorv::json::apply_text_edits(texts[(n + 1) % 2], edits[n % 2], std::move(text)).value();
        call(n++, true);
    }
    state.counters["reply_bytes"] = static_cast<double>(reply_bytes);
}

void simdjson_parse(benchmark::State& state) {
    simdjson::dom::parser parser;
    const simdjson::padded_string padded(project_text());
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.parse(padded));
    state.counters["project_bytes"] = static_cast<double>(project_text().size());
}

BENCHMARK(simdjson_parse)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(calculate_round_trip)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(review_round_trip)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(read_argument)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(calculate_only)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(write_calculation)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(review_only)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(reply_edits)->Arg(3)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(typed_reply_edits)->Arg(3)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(apply_project_edits)->Arg(3)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(apply_typed_project_edits)->Arg(3)->Arg(50)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(splice_typed_project_rows)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(kept_calculate_round_trip)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(calculate_scale)
    ->Arg(30)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5500)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return zorv::bench::run_benchmarks(argc, argv);
}
