#pragma once
#include <webkit2/webkit2.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/call_keeping.hpp"
#include "app/dispatcher.hpp"
#include "shell/gobject_ptr.hpp"
#include "shell/kept_texts.hpp"
#include "shell/serial_runner.hpp"

namespace zorv::shell {

// The page's road to the core: window.__ZORV__ in the top frame of the
// page's own origin. Its calls come as POST requests to the call address of
// the zorv:// scheme and are handed to `commands` one at a time in the order
// they arrive (calls made together on the same arguments share one
// request); each reply, {"ok": value} or {"err": text}, and the events go
// back to the page by script. A large argument or reply is kept on both
// sides, and the next travels as the edits that make it of the kept one
// (see kept_texts.hpp); a large reply the page asked to keep travels back
// in an argument as its call's id. A request from anywhere but the app page of this
// channel's view is refused and runs nothing.
class PageChannel {
  public:
    // `keeping` is what the channel keeps of the call (null when it keeps
    // nothing), for the commands that keep their typed forms too.
    using Commands =
        std::function<void(std::string_view name, std::string_view args_json,
                           app::CallKeeping* keeping, app::Dispatcher::Respond respond)>;

    PageChannel(WebKitWebView* view, Commands commands);
    ~PageChannel();
    PageChannel(const PageChannel&) = delete;
    PageChannel& operator=(const PageChannel&) = delete;

    // Delivers an event to the page's listen() callbacks.
    void emit(std::string_view event, std::string_view payload_json);

    // A request for the call address: the scheme's handler passes it here.
    static void take_call(WebKitURISchemeRequest* request);

  private:
    struct Arriving;

    void receive(WebKitURISchemeRequest* request);
    // Reads the calls whose bodies are whole, in the order they came, and
    // runs each, then the calls sent along with it (its "then" list, each
    // with its own id) on the same arguments.
    void pass_on_whole_calls();
    app::Dispatcher::Respond reply_to(std::string call, std::string cmd,
                                      std::shared_ptr<app::CallKeeping> keeping,
                                      ReplyKeeping reply_keeping) const;
    void run_command(const std::string& name, std::string_view args, app::CallKeeping* keeping,
                     const app::Dispatcher::Respond& respond);

    GObjectPtr<WebKitWebView> view_;
    Commands commands_;
    SerialRunner runner_;
    // Calls whose bodies are still being read, in the order they came.
    std::deque<std::shared_ptr<Arriving>> arriving_;
    GObjectPtr<GCancellable> reading_;
    KeptArguments kept_args_;
    std::shared_ptr<KeptReplies> kept_replies_;  // shared with replies still to come
};

}  // namespace zorv::shell
