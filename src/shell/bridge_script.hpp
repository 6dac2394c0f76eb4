#pragma once
#include <string_view>

namespace zorv::shell {

// The script put into the page before any of its own: window.__ZORV__ with
// invoke(cmd, args) and listen(event, callback). A call is posted to
// app_call_uri with its id in the header bridge_call_header; its reply comes
// back as the DOM event "zorv-reply" ({call, reply: the reply's text}),
// events as the DOM event "zorv-event".
extern const std::string_view bridge_script;

inline constexpr const char* bridge_call_header = "Zorv-Call";
inline constexpr const char* bridge_reply_name = "zorv-reply";
inline constexpr const char* bridge_event_name = "zorv-event";

}  // namespace zorv::shell
