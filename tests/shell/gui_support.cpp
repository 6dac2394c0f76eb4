/*
 * Shared support for the tests that need a display: it turns the GLib main loop by hand, runs
 * JavaScript in a web view and serves pages from memory. The asynchronous calls finish only while
 * the loop turns, so a test waits through run_until instead of sleeping. The main function at the
 * end refuses to start without a display.
 */
#include "gui_support.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "shell/app_scheme.hpp"
#include "shell/page_channel.hpp"

namespace zorv::testing {
bool run_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Does not block when nothing is ready, so the condition and the deadline are still
        // checked on an idle loop; the short sleep keeps that from using a whole core.
        if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(2000);
    }
    return true;
}

void run_for(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    // The limit is a second longer than the wait, so the condition normally ends it and the result
    // can be ignored.
    run_until([&] { return std::chrono::steady_clock::now() > end; },
              time + std::chrono::seconds(1));
}

// The body is that of a function, so it needs a return to give a value. The answer is JSON: a
// returned string keeps its quotes. Exceptions come back as text after "throws: ".
std::string run_js(WebKitWebView* view, const std::string& body) {
    std::optional<std::string> result;
    webkit_web_view_call_async_javascript_function(
        view, body.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
        [](GObject* source, GAsyncResult* outcome, gpointer out) {
            GError* error = nullptr;
            JSCValue* value = webkit_web_view_call_async_javascript_function_finish(
                WEBKIT_WEB_VIEW(source), outcome, &error);
            auto& text = *static_cast<std::optional<std::string>*>(out);
            if (value == nullptr) {
                text = std::string("throws: ") + error->message;
                g_error_free(error);
                return;
            }
            // Undefined has no JSON form, so it is named separately.
            char* json =
                jsc_value_is_undefined(value) ? g_strdup("undefined") : jsc_value_to_json(value, 0);
            text = json ? json : "null";
            g_free(json);
            g_object_unref(value);
        },
        &result);
    if (!run_until([&] { return result.has_value(); })) return "timed out";
    return *result;
}

shell::PageFiles page_files(std::map<std::string, std::string> files) {
    // The returned function may be copied, and its copies then share this one map.
    auto shared = std::make_shared<std::map<std::string, std::string>>(std::move(files));
    return [shared](std::string_view path) -> std::optional<shell::PageFile> {
        const auto it = shared->find(std::string(path));
        if (it == shared->end()) return std::nullopt;
        // g_bytes_new copies the content, so the bytes do not depend on the map.
        return shell::PageFile{shell::GBytesPtr(g_bytes_new(it->second.data(), it->second.size())),
                               shell::content_type_for(path)};
    };
}

WebKitWebContext* new_test_context(shell::PageFiles files) {
    // An ephemeral context writes no website data to disk, so tests leave nothing behind for each
    // other.
    WebKitWebContext* context = webkit_web_context_new_ephemeral();
    shell::serve_app_scheme(context, std::move(files), &shell::PageChannel::take_call);
    return context;
}

}  // namespace zorv::testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Unlike gtk_init, this returns false without a display instead of ending the program, which
    // leaves room for a useful message.
    if (!gtk_init_check(nullptr, nullptr)) {
        std::fprintf(stderr, "these tests need a display: run them under xvfb-run\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
