#pragma once
#include <webkit2/webkit2.h>

#include <functional>
#include <string_view>

#include "app/dispatcher.hpp"
#include "shell/gobject_ptr.hpp"
#include "shell/serial_runner.hpp"

namespace zorv::shell {

// The page's road to the core: window.__ZORV__ in the top frame of the
// page's own origin, its calls handed to `commands` one at a time in order,
// each answered {"ok": value} or {"err": text}, and events pushed back.
// Calls from a page of any other origin are not run.
class PageChannel {
  public:
    using Commands = std::function<void(std::string_view name, std::string_view args_json,
                                        app::Dispatcher::Respond respond)>;

    PageChannel(WebKitWebView* view, Commands commands);
    ~PageChannel();
    PageChannel(const PageChannel&) = delete;
    PageChannel& operator=(const PageChannel&) = delete;

    // Delivers an event to the page's listen() callbacks.
    void emit(std::string_view event, std::string_view payload_json);

  private:
    bool on_message(JSCValue* message, WebKitScriptMessageReply* reply);
    void run(std::string_view message, const app::Dispatcher::Respond& respond);
    bool showing_app_page() const;

    GObjectPtr<WebKitWebView> view_;
    GObjectPtr<WebKitUserContentManager> content_;
    Commands commands_;
    SerialRunner runner_;
    gulong message_handler_ = 0;
};

}  // namespace zorv::shell
