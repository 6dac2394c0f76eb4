/*
 * Stands in for the program's window: what the core asks of its host becomes events for on_event_,
 * and file dialogs are answered from a queue. The mutex guards only that queue; the outlets are
 * called without it.
 */
#include "scripted_host.hpp"

#include <utility>

#include "json/writer.hpp"

namespace zorv::tools {

// Both outlets must hold a function, since they are called unchecked and an empty std::function
// throws.
ScriptedHost::ScriptedHost(std::deque<std::string> dialog_answers, EventOutlet on_event,
                           QuitOutlet on_quit)
    : answers_(std::move(dialog_answers)),
      on_event_(std::move(on_event)),
      on_quit_(std::move(on_quit)) {}

void ScriptedHost::queue_dialog_answer(std::string answer) {
    std::lock_guard lock(answers_mutex_);
    answers_.push_back(std::move(answer));
}

std::optional<std::filesystem::path> ScriptedHost::file_dialog(const FileDialog& dialog) {
    json::Writer shown;
    shown.begin_object();
    shown.key("kind");
    shown.string(dialog.kind == DialogKind::save ? "save" : "open");
    shown.key("title");
    shown.string(dialog.title);
    shown.key("filter");
    shown.begin_object();
    shown.key("name");
    shown.string(dialog.filter.name);
    shown.key("extensions");
    shown.begin_array();
    for (const auto& extension : dialog.filter.extensions)
        shown.string(extension);
    shown.end_array();
    shown.end_object();
    shown.key("suggested_name");
    shown.string(dialog.suggested_name);
    shown.end_object();
    // Told before the queue is looked at and without the lock, so the outlet may itself queue the
    // answer to this very dialog.
    on_event_("dialog", shown.text());

    std::string answer;
    {
        std::lock_guard lock(answers_mutex_);
        // An empty queue cancels at once; the dialog does not wait for an answer to arrive.
        if (answers_.empty()) return std::nullopt;
        answer = std::move(answers_.front());
        answers_.pop_front();
    }
    // A file named just "cancel" has to be given in another form, such as "./cancel".
    if (answer == "cancel") return std::nullopt;
    return std::filesystem::path(answer);
}

void ScriptedHost::emit(std::string_view event, std::string_view payload_json) {
    on_event_(event, payload_json);
}

std::expected<void, std::string> ScriptedHost::open_path(const std::filesystem::path& path) {
    json::Writer payload;
    payload.string(path.string());
    on_event_("open_path", payload.text());
    return {};
}

// Calls done with the error before returning, so the caller must be ready for it by then.
void ScriptedHost::print_to_pdf(const std::filesystem::path&, PrintDone done) {
    done(std::unexpected(std::string("printing needs the program's window")));
}

void ScriptedHost::quit() {
    // The event goes first, so it is published before the quit outlet starts to end the run.
    on_event_("quit", "null");
    on_quit_();
}

}  // namespace zorv::tools
