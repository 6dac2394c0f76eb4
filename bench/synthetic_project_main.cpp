// Writes bench's synthetic project as the core's JSON on standard output, so
// the browser benchmarks can store it through the core's own calls.
// Usage: synthetic_project [rows]
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/project_json.hpp"
#include "synthetic_project.hpp"

int main(int argc, char** argv) {
    std::size_t rows = 5500;
    if (argc > 1) {
        const char* end = argv[1] + std::strlen(argv[1]);
        const auto [ptr, ec] = std::from_chars(argv[1], end, rows);
        if (ec != std::errc{} || ptr != end) {
            std::fputs("usage: synthetic_project [rows]\n", stderr);
            return 2;
        }
    }
    const std::string text = zorv::model::write_project(zorv::bench::synthetic_project(rows));
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
