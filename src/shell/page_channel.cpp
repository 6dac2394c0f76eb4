#include "shell/page_channel.hpp"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "app/args.hpp"
#include "json/writer.hpp"
#include "shell/app_origin.hpp"
#include "shell/bridge_script.hpp"

namespace zorv::shell {
namespace {

// The page's promise for one call: answered once, whenever the command is
// done; a second answer is dropped.
class PendingReply {
  public:
    PendingReply(WebKitScriptMessageReply* reply, JSCContext* context)
        : reply_(webkit_script_message_reply_ref(reply)), context_(add_ref(context)) {}
    ~PendingReply() { webkit_script_message_reply_unref(reply_); }
    PendingReply(const PendingReply&) = delete;
    PendingReply& operator=(const PendingReply&) = delete;

    void send(app::Reply reply) {
        if (answered_) return;
        answered_ = true;
        const std::string text = app::reply_envelope(std::move(reply));
        auto value = adopt(jsc_value_new_string(context_.get(), text.c_str()));
        webkit_script_message_reply_return_value(reply_, value.get());
    }

  private:
    WebKitScriptMessageReply* reply_;
    GObjectPtr<JSCContext> context_;
    bool answered_ = false;
};

}  // namespace

PageChannel::PageChannel(WebKitWebView* view, Commands commands)
    : view_(add_ref(view)),
      content_(add_ref(webkit_web_view_get_user_content_manager(view))),
      commands_(std::move(commands)) {
    const char* const only_the_app[] = {"zorv://app/*", nullptr};
    WebKitUserScript* script = webkit_user_script_new(
        std::string(bridge_script).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, only_the_app, nullptr);
    webkit_user_content_manager_add_script(content_.get(), script);
    webkit_user_script_unref(script);

    webkit_user_content_manager_register_script_message_handler_with_reply(
        content_.get(), bridge_handler_name, nullptr);
    const std::string signal =
        std::string("script-message-with-reply-received::") + bridge_handler_name;
    message_handler_ = g_signal_connect(
        content_.get(), signal.c_str(),
        G_CALLBACK(+[](WebKitUserContentManager*, JSCValue* message,
                       WebKitScriptMessageReply* reply, gpointer self) -> gboolean {
            return static_cast<PageChannel*>(self)->on_message(message, reply);
        }),
        this);
}

PageChannel::~PageChannel() {
    g_signal_handler_disconnect(content_.get(), message_handler_);
    webkit_user_content_manager_unregister_script_message_handler(content_.get(),
                                                                  bridge_handler_name);
}

bool PageChannel::showing_app_page() const {
    const char* uri = webkit_web_view_get_uri(view_.get());
    return uri != nullptr && is_app_uri(uri);
}

bool PageChannel::on_message(JSCValue* message, WebKitScriptMessageReply* reply) {
    // Unanswered, the caller's promise gets undefined and nothing runs.
    if (!showing_app_page() || !jsc_value_is_string(message)) return false;
    // The call's text, megabytes for a whole project, is passed on, not copied.
    std::shared_ptr<char> text(jsc_value_to_string(message), g_free);
    auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(message));
    app::Dispatcher::Respond respond = [pending](app::Reply answer) {
        pending->send(std::move(answer));
    };
    runner_.submit([this, text, respond] { run(text.get(), respond); });
    return true;
}

void PageChannel::run(std::string_view message, const app::Dispatcher::Respond& respond) {
    auto call = app::Args::parse("__ZORV__.invoke", message);
    if (!call) return respond(std::unexpected(call.error()));
    auto name = call->text("cmd");
    if (!name) return respond(std::unexpected(name.error()));
    try {
        commands_(*name, call->raw("args").value_or("{}"), respond);
    } catch (const std::exception& failure) {
        // A programmer's fault inside one command: that call fails, the
        // program goes on (and a lock it held stays poisoned).
        std::fprintf(stderr, "zorv: command %s failed: %s\n", name->c_str(), failure.what());
        respond(std::unexpected(std::string(failure.what())));
    }
}

void PageChannel::emit(std::string_view event, std::string_view payload_json) {
    if (!showing_app_page()) return;
    std::string script = "window.dispatchEvent(new CustomEvent('";
    script += bridge_event_name;
    script += "',{detail:{event:";
    json::append_quoted(script, event);
    script += ",payload:";
    script += payload_json;
    script += "}}))";
    webkit_web_view_evaluate_javascript(view_.get(), script.c_str(),
                                        static_cast<gssize>(script.size()), nullptr, nullptr,
                                        nullptr, nullptr, nullptr);
}

}  // namespace zorv::shell
