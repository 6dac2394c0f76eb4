#pragma once
#include <cstdint>
#include <deque>
#include <expected>
#include <filesystem>
#include <string>
#include <vector>

namespace zorv::devhost {

struct Options {
    std::filesystem::path ui_dir;           // the built front-end
    std::filesystem::path example_project;  // answer of the engine's GET /example
    std::uint16_t port = 0;                 // 0: any free port
    bool engine = false;                    // also serve the preview's engine routes on 5181
    std::deque<std::string> dialog_answers;
};

// The command line (without the program's name); the error text is for
// standard error, with the usage.
[[nodiscard]] std::expected<Options, std::string> parse_options(
    const std::vector<std::string>& args, Options defaults);

}  // namespace zorv::devhost
