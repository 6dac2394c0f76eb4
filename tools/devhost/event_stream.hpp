#pragma once
#include <string>

#include "devhost/event_hub.hpp"
#include "devhost/http_server.hpp"

namespace zorv::devhost {

// One event as a server-sent-events frame: "event: NAME", the payload on
// "data:" lines, an empty line.
std::string event_frame(const Event& event);

// A text/event-stream of the hub's events from now on, with a comment line
// as keep-alive while nothing happens. It subscribes before the head is
// sent, so an event emitted after the page saw the head is never missed.
Stream event_stream(EventHub& hub);

}  // namespace zorv::devhost
