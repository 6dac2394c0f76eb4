// Writes the benchmarks' synthetic project in its JSON form to standard
// output, for the browser benchmarks to load into the program.
#include <cstdio>
#include <string>

#include "model/project_json.hpp"
#include "synthetic_project.hpp"

int main() {
    const std::string text = zorv::model::write_project(zorv::bench::synthetic_project());
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
