#pragma once
// What a test build adds to the program, for the smoke test of the real
// binary: WebKitWebDriver may drive the window (--automation), and file
// dialogs answer from ZORV_TEST_DIALOG_ANSWERS. A build that ships has
// neither (ZORV_TEST_BUILD off).
#include <webkit2/webkit2.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "shell/desktop_host.hpp"

namespace zorv::shell {

// Lets WebDriver start a session on the window whose view `main_view` gives.
void accept_automation(WebKitWebContext* context, std::function<WebKitWebView*()> main_view);

// The answers, one a line: a path, or "cancel" for a dialog the user
// cancels. Dialogs beyond the last answer are cancelled.
std::deque<std::optional<std::filesystem::path>> read_dialog_answers(std::string_view lines);

// Dialogs that take the answers in turn instead of asking anybody.
DesktopHost::Dialogs scripted_dialogs(std::deque<std::optional<std::filesystem::path>> answers);

}  // namespace zorv::shell
