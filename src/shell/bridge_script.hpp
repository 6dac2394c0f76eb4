#pragma once
#include <string_view>

namespace zorv::shell {

// The script put into the page before any of its own: window.__ZORV__ with
// invoke(cmd, args) and listen(event, callback), over the script message
// handler "zorv". Events arrive as the DOM event "zorv-event".
extern const std::string_view bridge_script;

inline constexpr const char* bridge_handler_name = "zorv";
inline constexpr const char* bridge_event_name = "zorv-event";

}  // namespace zorv::shell
