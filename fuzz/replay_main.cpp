// Runs a fuzz target over saved inputs, each file once, without a fuzzer:
// `make test` replays the seed corpora with it. Arguments are files or
// folders of files; an input that breaks a property aborts the run.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "check.hpp"
#include "platform/files.hpp"

namespace {

namespace fs = std::filesystem;

int run_one(const fs::path& path) {
    auto bytes = zorv::platform::read_file(path);
    if (!bytes) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), bytes.error().c_str());
        return 1;
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    LLVMFuzzerInitialize(&argc, &argv);
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        if (fs::is_directory(argv[i])) {
            for (const auto& entry : fs::directory_iterator(argv[i]))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
        } else {
            inputs.emplace_back(argv[i]);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    int failed = 0;
    for (const auto& input : inputs)
        failed += run_one(input);
    const std::string count = std::to_string(inputs.size()) + " inputs replayed\n";
    std::fputs(count.c_str(), stdout);
    return failed == 0 && !inputs.empty() ? 0 : 1;
}
