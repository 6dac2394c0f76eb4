// Reading and writing a large project: our text reader, the command-argument
// route (check the message, then read the project) and the compact writer,
// beside simdjson's parse of the same text as the reference, and RapidJSON's
// DOM parse and writer where its headers are installed. Then the cost of one
// number written, on the numbers of a calculate reply in their order.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#ifdef ZORV_BENCH_RAPIDJSON
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#endif

#include <cmath>
#include <span>
#include <vector>

#include "app/args.hpp"
#include "boq/bill_json.hpp"
#include "boq/calculation.hpp"
#include "json/number_form.hpp"
#include "json/writer.hpp"
#include "model/project_json.hpp"
#include "run_benchmarks.hpp"
#include "synthetic_project.hpp"

namespace {

// Written once and shared, so the readers, the writer and the reference parsers work from the same
// project.
const std::string& project_text() {
    static const std::string text = zorv::model::write_project(zorv::bench::synthetic_project());
    return text;
}

// Called after the timing loop, once the iteration count is final. Ten iterations over a text of
// 3,000,000 bytes count as 30,000,000 bytes processed, from which the library derives the
// throughput. The writing benchmarks use this same text size too, which keeps their rates
// comparable with the readers'.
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
    // The wrapped message is built outside the loop, so only Args::parse and the project read are
    // timed.
    const std::string message = R"({"project":)" + project_text() + "}";
    for (auto _ : state) {
        auto args = zorv::app::Args::parse("calculate", message);
        benchmark::DoNotOptimize(args->project());
    }
    bytes(state);
}

// Goes by way of a generic JSON value: the whole text is parsed into one first and the project is
// then read from that. Set beside read_project_text, it shows what the detour costs.
void read_project_parsed_value(benchmark::State& state) {
    for (auto _ : state) {
        auto value = zorv::json::parse_value(project_text());
        benchmark::DoNotOptimize(zorv::model::read_project_value(*value));
    }
    bytes(state);
}

void write_project(benchmark::State& state) {
    // Read before the loop, so only the writing is timed.
    const auto project = zorv::model::read_project_text(project_text()).value();
    for (auto _ : state)
        benchmark::DoNotOptimize(zorv::model::write_project(project));
    bytes(state);
}

void simdjson_parse(benchmark::State& state) {
    // The parser is kept across iterations and reuses its buffers, so later passes do not pay for
    // allocation. simdjson reads a little past the end of its input, hence the padded copy, also
    // made once.
    simdjson::dom::parser parser;
    const simdjson::padded_string padded(project_text());
    for (auto _ : state)
        benchmark::DoNotOptimize(parser.parse(padded));
    bytes(state);
}

// Every number of the synthetic project's calculate reply, in the reply's
// order: mostly zeros, some whole numbers, and fractions of up to 17 digits.
const std::vector<double>& reply_numbers() {
    // Writes a real reply and reads its numbers back, so the sample has the mix and order that the
    // writer meets in practice. The work happens once, on first use.
    static const std::vector<double> numbers = [] {
        zorv::json::Writer w;
        zorv::boq::write_calculation(
            w,
            zorv::boq::calculate_with_bill(zorv::model::read_project_text(project_text()).value()));
        simdjson::dom::parser parser;
        const simdjson::padded_string padded(w.text());
        std::vector<double> found;
        // A lambda cannot name itself, so it is passed to itself as the first argument to recurse.
        // It walks depth first in text order and passes over strings, booleans and nulls:
        // {"a":[1,2.5],"b":"x","c":0} gives 1, 2.5, 0.
        const auto collect = [&](const auto& self, simdjson::dom::element element) -> void {
            if (element.is_array()) {
                for (const auto item : element.get_array())
                    self(self, item);
            } else if (element.is_object()) {
                for (const auto field : element.get_object())
                    self(self, field.value);
            } else if (element.is_number()) {
                // get_double also converts integers, so whole numbers are collected as well as
                // fractions.
                found.push_back(element.get_double().value());
            }
        };
        collect(collect, parser.parse(padded).value());
        return found;
    }();
    return numbers;
}

// Those the digit search writes: not whole.
const std::vector<double>& reply_fractions() {
    // A value equal to its truncation is whole and left out: 4 and 0 are dropped, while 2.5 and
    // -0.5 stay.
    static const std::vector<double> numbers = [] {
        std::vector<double> found;
        for (const double value : reply_numbers())
            if (value != std::trunc(value)) found.push_back(value);
        return found;
    }();
    return numbers;
}

void write_numbers(benchmark::State& state, std::span<const double> numbers) {
    // Each number gets room for max_number_chars, so the loop can write without checking for
    // space. The numbers follow one another with no separator: 1 and 2.5 leave 12.5 in the buffer.
    std::vector<char> text(numbers.size() * zorv::json::max_number_chars);
    for (auto _ : state) {
        // Every pass starts again at the front and overwrites the last one, so the buffer never
        // grows.
        char* at = text.data();
        for (const double value : numbers)
            at = zorv::json::write_number(at, value);
        benchmark::DoNotOptimize(at);
    }
    state.counters["numbers"] = static_cast<double>(numbers.size());
    // The count is multiplied by the iterations and divided by the time, then inverted to give
    // time per number: 1,000 numbers in a pass of 50 microseconds show as 50 nanoseconds.
    state.counters["per_number"] = benchmark::Counter(
        static_cast<double>(numbers.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void write_reply_numbers(benchmark::State& state) {
    write_numbers(state, reply_numbers());
}

void write_reply_fractions(benchmark::State& state) {
    write_numbers(state, reply_fractions());
}

#ifdef ZORV_BENCH_RAPIDJSON
// The document is created inside the loop, so building its tree and freeing it are both part of
// the time.
void rapidjson_parse(benchmark::State& state) {
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(project_text().data(), project_text().size());
        benchmark::DoNotOptimize(document.HasParseError());
    }
    bytes(state);
}

// Parsed once before the loop. Each pass starts with an empty buffer, so the buffer's growth is
// timed along with the writing.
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

// UseRealTime bases the iteration count and the rates on wall time instead of the main thread's
// CPU time, so work done on other threads would still count.
BENCHMARK(read_project_text)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(read_project_argument)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(read_project_parsed_value)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(write_project)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(simdjson_parse)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(write_reply_numbers)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(write_reply_fractions)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return zorv::bench::run_benchmarks(argc, argv);
}
