#pragma once
#include <webkit2/webkit2.h>

namespace zorv::shell {

// Takes the browser's navigation out of a context menu the web view is about
// to show: going back or forward, stopping or reloading would leave or
// restart the program's page, and with it the changes not yet saved. What
// edits a field (cut, copy, paste, …) stays. Answers whether anything is left
// to show.
bool keep_to_the_page(WebKitContextMenu* menu);

}  // namespace zorv::shell
