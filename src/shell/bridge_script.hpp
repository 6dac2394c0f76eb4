#pragma once
#include <string_view>

namespace zorv::shell {

// The script put into the page before any of its own: window.__ZORV__ with
// invoke(cmd, args) and listen(event, callback). A call is posted to
// app_call_uri with its id in the header bridge_call_header, its argument
// whole ("args", "keep" when the shell should keep it) or as edits to the one
// kept ("on", "edits"), the shell answering 409 when it does not hold that
// one. Its reply comes back as the DOM event "zorv-reply" ({call, reply,
// base, keep}: the reply's text, or when `base` names the reply the page
// keeps, the edits to it), events as the DOM event "zorv-event". An argument
// or reply that is kept is frozen, so the page cannot change it under the
// edits.
extern const std::string_view bridge_script;

inline constexpr const char* bridge_call_header = "Zorv-Call";
inline constexpr const char* bridge_reply_name = "zorv-reply";
inline constexpr const char* bridge_event_name = "zorv-event";

}  // namespace zorv::shell
