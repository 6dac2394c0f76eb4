// zorv-ipc: runs command calls through the real dispatcher, one JSON call a
// line on standard input ({"cmd": NAME, "args": {...}}), one answer a line on
// standard output ({"ok": VALUE} or {"err": TEXT}). File dialogs answer from
// the --dialog options in order; events, open-path and quit requests are
// written as {"event": NAME, "payload": VALUE} lines.
#include <cstdio>
#include <deque>
#include <iostream>
#include <string>

#include "app/application.hpp"
#include "json/writer.hpp"

namespace {

using zorv::app::Host;

void print_line(const std::string& line) {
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

std::string json_string(std::string_view text) {
    std::string out;
    zorv::json::append_quoted(out, text);
    return out;
}

class ScriptedHost final : public Host {
public:
    explicit ScriptedHost(std::deque<std::string> dialog_answers)
        : answers_(std::move(dialog_answers)) {}

    std::optional<std::filesystem::path> file_dialog(const FileDialog&) override {
        if (answers_.empty()) return std::nullopt;
        std::string answer = std::move(answers_.front());
        answers_.pop_front();
        if (answer == "cancel") return std::nullopt;
        return std::filesystem::path(answer);
    }

    void emit(std::string_view event, std::string_view payload_json) override {
        print_event(event, payload_json);
    }

    std::expected<void, std::string> open_path(const std::filesystem::path& path) override {
        print_event("open_path", json_string(path.string()));
        return {};
    }

    void print_to_pdf(const std::filesystem::path&, PrintDone done) override {
        done(std::unexpected(std::string("printing needs the program's window")));
    }

    void quit() override {
        print_event("quit", "null");
        quit_requested_ = true;
    }

    bool quit_requested() const { return quit_requested_; }

private:
    std::deque<std::string> answers_;
    bool quit_requested_ = false;
};

std::string answer(const zorv::app::Application& app, std::string_view line) {
    const auto error_line = [](std::string_view text) { return "{\"err\":" + json_string(text) + "}"; };
    auto call = zorv::app::Args::parse("zorv-ipc", line);
    if (!call) return error_line(call.error());
    const auto cmd = call->text("cmd");
    if (!cmd) return error_line("a call needs {\"cmd\": NAME, \"args\": {...}}");
    const auto reply = app.call(*cmd, call->raw("args").value_or("{}"));
    if (!reply) return error_line(reply.error());
    return "{\"ok\":" + *reply + "}";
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
    ScriptedHost host(std::move(dialog_answers));
    auto app = zorv::app::Application::setup(host, {argv[0]});
    if (!app) {
        std::fprintf(stderr, "%s\n", app.error().c_str());
        return 101;
    }

    std::string line;
    while (!host.quit_requested() && std::getline(std::cin, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        print_line(answer(**app, line));
    }
    return 0;
}
