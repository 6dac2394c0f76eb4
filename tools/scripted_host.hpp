#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "app/host.hpp"

namespace zorv::tools {

// A host without a window, for the command-line tools. File dialogs answer
// from a queue of scripted answers, in order: a path is chosen, the word
// "cancel" (or an empty queue) cancels; each dialog is first told as the event
// "dialog" with {kind, title, filter: {name, extensions}, suggested_name}.
// Events, open-path requests (as the
// event "open_path" with the path as a JSON string) and quit requests (as
// the event "quit") go to the tool's event outlet; quit also calls the
// tool's quit outlet. Answers may be queued from any thread.
class ScriptedHost final : public app::Host {
  public:
    using EventOutlet = std::function<void(std::string_view name, std::string_view payload_json)>;
    using QuitOutlet = std::function<void()>;

    ScriptedHost(std::deque<std::string> dialog_answers, EventOutlet on_event, QuitOutlet on_quit);

    void queue_dialog_answer(std::string answer);

    std::optional<std::filesystem::path> file_dialog(const FileDialog& dialog) override;
    void emit(std::string_view event, std::string_view payload_json) override;
    [[nodiscard]] std::expected<void, std::string> open_path(
        const std::filesystem::path& path) override;
    void print_to_pdf(const std::filesystem::path& target, PrintDone done) override;
    void quit() override;

  private:
    std::mutex answers_mutex_;
    std::deque<std::string> answers_;
    EventOutlet on_event_;
    QuitOutlet on_quit_;
};

}  // namespace zorv::tools
