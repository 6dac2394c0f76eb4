// Reading and writing a large project: our text reader, the command-argument
// route (check the message, then read the project) and the compact writer,
// beside simdjson's parse of the same text as the reference, and RapidJSON's
// DOM parse and writer where its headers are installed.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#ifdef ZORV_BENCH_RAPIDJSON
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#endif

#include "app/args.hpp"
#include "model/project_json.hpp"
#include "run_benchmarks.hpp"
#include "synthetic_project.hpp"

namespace {

const std::string& project_text() {
    static const std::string text = zorv::model::write_project(zorv::bench::synthetic_project());
    return text;
}

void bytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(project_text().size()));
    state.counters["bytes"] = static_cast<double>(project_text().size());
}

void read_project_text(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(zorv::model::read_project_text(project_text()));
    bytes(state);
}

void read_project_argument(benchmark::State& state) {
    const std::string message = R"({"project":)" + project_text() + "}";
    for (auto _ : state) {
        auto args = zorv::app::Args::parse("calculate", message);
        benchmark::DoNotOptimize(args->project());
    }
    bytes(state);
}

void read_project_parsed_value(benchmark::State& state) {
    for (auto _ : state) {
        auto value = zorv::json::parse_value(project_text());
        benchmark::DoNotOptimize(zorv::model::read_project_value(*value));
    }
    bytes(state);
}

void write_project(benchmark::State& state) {
    const auto project = zorv::model::read_project_text(project_text()).value();
    for (auto _ : state)
        benchmark::DoNotOptimize(zorv::model::write_project(project));
    bytes(state);
}

void simdjson_parse(benchmark::State& state) {
    simdjson::dom::parser parser;
    const simdjson::padded_string padded(project_text());
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.parse(padded));
    bytes(state);
}

#ifdef ZORV_BENCH_RAPIDJSON
void rapidjson_parse(benchmark::State& state) {
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(project_text().data(), project_text().size());
        benchmark::DoNotOptimize(document.HasParseError());
    }
    bytes(state);
}

void rapidjson_write(benchmark::State& state) {
    rapidjson::Document document;
    document.Parse(project_text().data(), project_text().size());
    for (auto _ : state) {
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        document.Accept(writer);
        benchmark::DoNotOptimize(text.GetString());
    }
    bytes(state);
}

BENCHMARK(rapidjson_parse)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(rapidjson_write)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

BENCHMARK(read_project_text)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(read_project_argument)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(read_project_parsed_value)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(write_project)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(simdjson_parse)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return zorv::bench::run_benchmarks(argc, argv);
}
