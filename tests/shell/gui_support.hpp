#pragma once
// For the tests that need a display: a main loop that runs until something
// happens, and JavaScript run in a page.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "shell/page_files.hpp"

namespace zorv::testing {

// Runs the main loop until `done` holds; false when `limit` passed first.
bool run_until(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(20));

// Runs the main loop for a while.
void run_for(std::chrono::milliseconds time);

// The JSON text of what an async JavaScript function body returns in the
// view's page (awaited), or "throws: <message>".
std::string run_js(WebKitWebView* view, const std::string& body);

// Page files from texts, by path.
shell::PageFiles page_files(std::map<std::string, std::string> files);

// A web context that keeps nothing on disk and serves `files` as zorv://app/.
WebKitWebContext* new_test_context(shell::PageFiles files);

}  // namespace zorv::testing
