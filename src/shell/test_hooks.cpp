/*
 * Lets a test drive the program: a web context accepts automation and gives out an existing view,
 * and file dialogs are answered from a prepared text. read_dialog_answers turns the text into a
 * queue, and scripted_dialogs wraps the queue in a callable that uses up one answer per dialog.
 */
#include "shell/test_hooks.hpp"

#include <algorithm>
#include <memory>
#include <string>

namespace zorv::shell {

void accept_automation(WebKitWebContext* context, std::function<WebKitWebView*()> main_view) {
    webkit_web_context_set_automation_allowed(context, TRUE);
    using ViewSource = std::function<WebKitWebView*()>;
    // The heap copy of `main_view` outlives this call; the destroy notify deletes it when the
    // connection goes.
    g_signal_connect_data(
        context, "automation-started",
        G_CALLBACK(+[](WebKitWebContext*, WebKitAutomationSession* session, gpointer source) {
            g_signal_connect(
                session, "create-web-view",
                G_CALLBACK(+[](WebKitAutomationSession*, gpointer view_source) -> WebKitWebView* {
                    return (*static_cast<ViewSource*>(view_source))();
                }),
                source);
        }),
        new ViewSource(std::move(main_view)),
        [](gpointer source, GClosure*) { delete static_cast<ViewSource*>(source); },
        GConnectFlags{});
}

std::deque<std::optional<std::filesystem::path>> read_dialog_answers(std::string_view lines) {
    std::deque<std::optional<std::filesystem::path>> answers;
    while (!lines.empty()) {
        // Without a further newline, find gives npos and min turns that into the rest of the text.
        // "a\n\ncancel" gives the path a, then a cancelled dialog; the blank line counts for
        // nothing.
        const auto end = std::min(lines.find('\n'), lines.size());
        const auto line = lines.substr(0, end);
        lines.remove_prefix(std::min(end + 1, lines.size()));
        if (line.empty()) continue;
        if (line == "cancel")
            answers.emplace_back(std::nullopt);
        else
            answers.emplace_back(std::filesystem::path(line));
    }
    return answers;
}

DesktopHost::Dialogs scripted_dialogs(std::deque<std::optional<std::filesystem::path>> answers) {
    // Copying a std::function copies its captures, so the queue is shared: copies of the callable
    // draw from the same answers.
    auto queue = std::make_shared<decltype(answers)>(std::move(answers));
    return
        [queue](GtkWindow*, const app::Host::FileDialog&) -> std::optional<std::filesystem::path> {
            if (queue->empty()) return std::nullopt;
            auto answer = std::move(queue->front());
            queue->pop_front();
            return answer;
        };
}

}  // namespace zorv::shell
