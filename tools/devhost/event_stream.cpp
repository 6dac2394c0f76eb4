/*
 * Turns a hub subscription into a server-sent-events answer: each event is framed and written
 * until a write fails or the hub closes.
 */
#include "devhost/event_stream.hpp"

#include <chrono>
#include <memory>

namespace zorv::devhost {

namespace {

constexpr std::chrono::seconds keep_alive_interval{10};

}  // namespace

std::string event_frame(const Event& event) {
    std::string frame = "event: " + event.name + "\n";
    std::string_view payload = event.payload_json;
    // A payload "a\nb" gives "data: a" and "data: b"; an empty one still gives one data line.
    while (true) {
        const auto line_end = payload.find('\n');
        frame += "data: ";
        frame += payload.substr(0, line_end);
        frame += '\n';
        if (line_end == std::string_view::npos) break;
        payload.remove_prefix(line_end + 1);
    }
    frame += '\n';
    return frame;
}

Stream event_stream(EventHub& hub) {
    // Shared because std::function needs a copyable callable and a subscription can only be moved.
    auto subscription = std::make_shared<EventHub::Subscription>(hub.subscribe());
    Response head{200, "text/event-stream; charset=utf-8", {}, {}};
    return Stream{std::move(head), [subscription](const auto& write) {
                      if (!write(": subscribed\n\n")) return;
                      // next() gives nullopt for a timeout and for closing alike, so closed()
                      // decides.
                      while (!subscription->closed()) {
                          const auto event = subscription->next(keep_alive_interval);
                          if (!write(event ? event_frame(*event) : std::string(": keep-alive\n\n")))
                              return;
                      }
                  }};
}

}  // namespace zorv::devhost
