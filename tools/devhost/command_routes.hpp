#pragma once
#include <string>

#include "devhost/event_hub.hpp"
#include "devhost/http_server.hpp"
#include "devhost/serial_core.hpp"
#include "scripted_host.hpp"

namespace zorv::devhost {

// The command channel over HTTP, for the window.__ZORV__ that the browser
// tests inject:
//   POST /zorv/invoke  {"cmd": NAME, "args": {...}} -> {"ok": VALUE} or {"err": TEXT}
//   GET  /zorv/events  the core's events as a text/event-stream
//   POST /zorv/dialog  ["path" or "cancel", ...] queues answers for the next file dialogs
//   POST /zorv/second-launch  {"args": ["zorv", ...], "folder": FOLDER} (or the
//                      list alone) hands a command line over as a second
//                      launch of the program would
// Every call carries the run's token in the X-Zorv-Token field, and a call
// from a page is accepted only from this server's own origin.
class CommandRoutes {
  public:
    static constexpr std::string_view prefix = "/zorv/";

    CommandRoutes(SerialCore& core, EventHub& hub, tools::ScriptedHost& host, std::string token)
        : core_(core), hub_(hub), host_(host), token_(std::move(token)) {}

    Answer handle(const Request& request);

  private:
    Response queue_dialog_answers(const Request& request);
    Response hand_over_second_launch(const Request& request);

    SerialCore& core_;
    EventHub& hub_;
    tools::ScriptedHost& host_;
    std::string token_;
};

}  // namespace zorv::devhost
