// zorv-ipc: runs command calls through the real dispatcher, one JSON call a
// line on standard input ({"cmd": NAME, "args": {...}}), one answer a line on
// standard output ({"ok": VALUE} or {"err": TEXT}). File dialogs answer from
// the --dialog options in order; events, open-path and quit requests are
// written as {"event": NAME, "payload": VALUE} lines.
#include <atomic>
#include <cstdio>
#include <deque>
#include <iostream>
#include <mutex>
#include <string>

#include "app/application.hpp"
#include "call_envelope.hpp"
#include "json/writer.hpp"
#include "scripted_host.hpp"

namespace {

// Answers and events may come from different threads (an update install
// quits from its own); each line goes out whole.
std::mutex output_mutex;

void print_line(const std::string& line) {
    std::lock_guard lock(output_mutex);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void print_event(std::string_view name, std::string_view payload_json) {
    std::string line = "{\"event\":";
    zorv::json::append_quoted(line, name);
    line += ",\"payload\":";
    line += payload_json;
    line += '}';
    print_line(line);
}

}  // namespace

int main(int argc, char** argv) {
    std::deque<std::string> dialog_answers;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--dialog" && i + 1 < argc) {
            dialog_answers.emplace_back(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: zorv-ipc [--dialog PATH|cancel]...\n");
            return 2;
        }
    }
    std::atomic<bool> quit_requested = false;
    zorv::tools::ScriptedHost host(std::move(dialog_answers), print_event,
                                   [&] { quit_requested = true; });
    auto app = zorv::app::Application::setup(host, {argv[0]});
    if (!app) {
        std::fprintf(stderr, "%s\n", app.error().c_str());
        return 101;
    }

    std::string line;
    while (!quit_requested && std::getline(std::cin, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        print_line(zorv::tools::answer_call(**app, "zorv-ipc", line));
    }
    return 0;
}
