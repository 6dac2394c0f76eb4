// zorv-ipc: runs command calls through the real dispatcher, one JSON call a
// line on standard input ({"cmd": NAME, "args": {...}}), one answer a line on
// standard output ({"ok": VALUE} or {"err": TEXT}). File dialogs answer from
// the --dialog options in order; each dialog shown, events, open-path and
// quit requests are written as {"event": NAME, "payload": VALUE} lines.
// Every other argument is the program's own command line at start-up (a
// document to open, --cad-send DIR), as the program itself would be given it;
// after "--" all arguments are, --dialog included. An input line
// {"second_launch": {"args": [...], "folder": "..."}} hands a command line
// over as a second launch of the program would, answered {"ok": null}.
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/application.hpp"
#include "call_envelope.hpp"
#include "json/value.hpp"
#include "json/writer.hpp"
#include "line_reader.hpp"
#include "pipe_size.hpp"
#include "platform/memory.hpp"
#include "scripted_host.hpp"
#include "second_launch.hpp"
#include "write_parts.hpp"

namespace {

// Answers and events may come from different threads (an update install
// quits from its own); each line goes out whole.
std::mutex output_mutex;

// Writes the line and its line break straight to the descriptor, in the
// parts it was written in: an answer of megabytes goes out without being
// joined or copied through stdio's buffer.
void print_line(const zorv::json::TextParts& line) {
    std::vector<std::string_view> parts;
    line.each([&parts](std::string_view part) { parts.push_back(part); });
    parts.emplace_back("\n");
    std::lock_guard lock(output_mutex);
    (void)zorv::tools::write_parts(STDOUT_FILENO, parts);  // false: the reader has gone
}

void print_event(std::string_view name, std::string_view payload_json) {
    std::string line = "{\"event\":";
    zorv::json::append_quoted(line, name);
    line += ",\"payload\":";
    line += payload_json;
    line += '}';
    print_line(std::move(line));
}

// Runs one input line: a second launch, or a command call. `when_read` runs
// once a command has read all it needs from the line.
zorv::json::TextParts answer_line(zorv::app::Application& app, std::string_view line,
                                  std::function<void()> when_read) {
    const auto message = zorv::app::Args::parse("zorv-ipc", line, "args");
    if (!message) return zorv::tools::error_envelope(message.error());
    const auto launch_json = message->raw("second_launch");
    if (!launch_json) return zorv::tools::answer_call(app, *message, std::move(when_read));
    const auto value = zorv::json::parse_value(*launch_json);
    if (!value) return zorv::tools::error_envelope(value.error().text());
    const auto launch = zorv::tools::read_second_launch(*value);
    if (!launch) return zorv::tools::error_envelope(launch.error());
    app.on_second_instance(launch->args, launch->folder);
    return std::string(R"({"ok":null})");
}

}  // namespace

int main(int argc, char** argv) {
    zorv::platform::keep_freed_memory();
    std::deque<std::string> dialog_answers;
    std::vector<std::string> command_line = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--dialog" && i + 1 < argc) {
            dialog_answers.emplace_back(argv[++i]);
        } else if (arg == "--") {
            command_line.insert(command_line.end(), argv + i + 1, argv + argc);
            break;
        } else if (arg == "--dialog") {
            std::fprintf(
                stderr,
                "usage: zorv-ipc [--dialog PATH|cancel]... [ARGUMENT...] [-- ARGUMENT...]\n");
            return 2;
        } else {
            command_line.emplace_back(arg);
        }
    }
    std::atomic<bool> quit_requested = false;
    zorv::tools::ScriptedHost host(std::move(dialog_answers), print_event,
                                   [&] { quit_requested = true; });
    auto app = zorv::app::Application::setup(host, command_line);
    if (!app) {
        std::fprintf(stderr, "%s\n", app.error().c_str());
        return 101;
    }

    zorv::tools::enlarge_pipe(STDIN_FILENO);
    zorv::tools::enlarge_pipe(STDOUT_FILENO);
    zorv::tools::LineReader input(STDIN_FILENO);
    while (!quit_requested) {
        const auto line = input.next();
        if (!line) break;
        if (line->find_first_not_of(" \t\r") == std::string_view::npos) continue;
        print_line(answer_line(**app, *line, [&input] { input.give_back_line(); }));
    }
    return 0;
}
