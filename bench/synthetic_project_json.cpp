// Writes the benchmarks' synthetic project as JSON on standard output, for
// the browser benchmarks and the report test of the real window:
//   synthetic_project_json [rows]
#include <charconv>
#include <cstdio>
#include <string_view>

#include "model/project_json.hpp"
#include "synthetic_project.hpp"

int main(int argc, char** argv) {
    std::size_t rows = 5500;
    if (argc > 1) {
        const std::string_view text = argv[1];
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rows);
        if (error != std::errc{} || end != text.data() + text.size()) {
            std::fputs("usage: synthetic_project_json [rows]\n", stderr);
            return 2;
        }
    }
    const std::string text = zorv::model::write_project(zorv::bench::synthetic_project(rows));
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
