/*
 * Turns the command line into Options, starting from the ones the caller passes in, so an option
 * that is not given keeps its value. The arguments are read once from left to right: a repeated
 * option replaces the earlier value, while --dialog answers add up in order. A problem is returned
 * as text with the usage behind it, not printed.
 */
#include "devhost/options.hpp"

#include <limits>

#include "devhost/decimal.hpp"

namespace zorv::devhost {

namespace {

constexpr std::string_view usage =
    "usage: zorv-devhost [--ui DIR] [--port N] [--engine] [--example FILE] [--dialog "
    "PATH|cancel]...\n"
    "  --ui DIR        the built front-end (default: the repository's ui/dist)\n"
    "  --port N        the port of the page and the command routes (default: any free one)\n"
    "  --engine        also serve the browser preview's engine routes on 127.0.0.1:5181\n"
    "  --example FILE  the project that the engine's GET /example answers\n"
    "  --dialog A      an answer for the next file dialog, in order: a path, or cancel\n"
    "Prints one JSON line {\"url\", \"token\"[, \"engine\"]} when it is ready; every call\n"
    "to /zorv/ needs the token in the X-Zorv-Token field.";

}  // namespace

std::expected<Options, std::string> parse_options(const std::vector<std::string>& args,
                                                  Options options) {
    const auto refuse = [](std::string problem) {
        return std::unexpected(problem + "\n" + std::string(usage));
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool has_value = i + 1 < args.size();
        if (arg == "--engine") {
            options.engine = true;
        } else if (arg == "--help") {
            // Help comes back as an error too, with the usage alone as its text.
            return std::unexpected(std::string(usage));
        } else if (!has_value) {
            // The options below need a value, so this test stands before them and after the two
            // that take none.
            return refuse("unknown option or missing value: " + arg);
        } else if (arg == "--ui") {
            // ++i steps over the value, whatever it looks like: in "--ui --engine", --engine is
            // the directory.
            options.ui_dir = args[++i];
        } else if (arg == "--example") {
            options.example_project = args[++i];
        } else if (arg == "--dialog") {
            options.dialog_answers.push_back(args[++i]);
        } else if (arg == "--port") {
            const auto port = parse_decimal(args[++i]);
            if (!port || *port > std::numeric_limits<std::uint16_t>::max())
                return refuse("bad port: " + args[i]);
            // Fits after the test above: 65535 passes, 65536 is refused.
            options.port = static_cast<std::uint16_t>(*port);
        } else {
            return refuse("unknown option: " + arg);
        }
    }
    return options;
}

}  // namespace zorv::devhost
