#pragma once
#include <atomic>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "app/host.hpp"

namespace zorv::testing {

// A host whose dialogs answer from a queue and which records what the
// commands asked of the window.
class FakeHost final : public app::Host {
  public:
    std::deque<std::optional<std::filesystem::path>> dialog_answers;
    std::vector<FileDialog> dialogs_shown;
    std::vector<std::pair<std::string, std::string>> events;
    std::vector<std::filesystem::path> opened;
    std::atomic<bool> quit_requested = false;  // set from the exit thread of an install

    std::optional<std::filesystem::path> file_dialog(const FileDialog& dialog) override {
        dialogs_shown.push_back(dialog);
        if (dialog_answers.empty()) return std::nullopt;
        auto answer = std::move(dialog_answers.front());
        dialog_answers.pop_front();
        return answer;
    }
    void emit(std::string_view event, std::string_view payload_json) override {
        events.emplace_back(event, payload_json);
    }
    std::expected<void, std::string> open_path(const std::filesystem::path& path) override {
        opened.push_back(path);
        return {};
    }
    void print_to_pdf(const std::filesystem::path&, PrintDone done) override {
        done(std::unexpected(std::string("no window")));
    }
    void quit() override { quit_requested = true; }
};

}  // namespace zorv::testing
