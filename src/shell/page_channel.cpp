#include "shell/page_channel.hpp"

#include <cstdio>
#include <exception>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "app/args.hpp"
#include "json/ascii_escapes.hpp"
#include "json/value.hpp"
#include "json/writer.hpp"
#include "shell/app_origin.hpp"
#include "shell/app_scheme.hpp"
#include "shell/bridge_script.hpp"
#include "shell/stream_reading.hpp"

namespace zorv::shell {
namespace {

// The view's channel, as its object data.
constexpr const char* channel_key = "zorv-page-channel";
// Longer ids than the bridge's own (a token and a count) are refused.
constexpr std::size_t longest_call_id = 100;

bool showing_the_app(WebKitWebView* view) {
    const char* uri = webkit_web_view_get_uri(view);
    return uri != nullptr && is_app_uri(uri);
}

bool is_call_id(std::string_view id) {
    return !id.empty() && id.size() <= longest_call_id &&
           g_utf8_validate(id.data(), static_cast<gssize>(id.size()), nullptr);
}

void finish_empty(WebKitURISchemeRequest* request, int status) {
    finish_app_request(request, status, GBytesPtr(g_bytes_new(nullptr, 0)).get(),
                       "text/plain; charset=utf-8");
}

// The call's id when the request is one the bridge makes: a POST with the
// id, and no origin but the app's own (WebKit names none for the page's own
// requests).
std::optional<std::string> call_id(WebKitURISchemeRequest* request) {
    if (std::string_view(webkit_uri_scheme_request_get_http_method(request)) != "POST")
        return std::nullopt;
    SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
    const char* origin = soup_message_headers_get_one(headers, "Origin");
    if (origin != nullptr && std::string_view(origin) != app_origin) return std::nullopt;
    const char* id = soup_message_headers_get_one(headers, bridge_call_header);
    if (id == nullptr || !is_call_id(id)) return std::nullopt;
    return std::string(id);
}

// A call the bridge sent in the same request as the one before it, because
// it takes the same arguments.
struct SentAlong {
    std::string cmd;
    std::string call;
    std::string held;  // the id of its command's reply the page keeps, if any
};

[[nodiscard]] std::expected<std::vector<SentAlong>, std::string> read_sent_along(
    const json::Value& list) {
    const auto wrong = std::unexpected(std::string("is not a list of calls with their ids"));
    if (list.kind() != json::Value::Kind::array) return wrong;
    std::vector<SentAlong> calls;
    for (const json::Value& item : list.items()) {
        const json::Value* cmd = item.find("cmd");
        const json::Value* call = item.find("call");
        const json::Value* held = item.find("held");
        if (cmd == nullptr || call == nullptr || cmd->kind() != json::Value::Kind::string ||
            call->kind() != json::Value::Kind::string || !is_call_id(call->as_string()) ||
            (held != nullptr && held->kind() != json::Value::Kind::string))
            return wrong;
        calls.push_back({cmd->as_string(), call->as_string(), held ? held->as_string() : ""});
    }
    return calls;
}

// Raises the bridge's reply event with the text arguments `call`, `reply`,
// `base` and `keep`.
const std::string deliver_reply = std::string("window.dispatchEvent(new CustomEvent('") +
                                  bridge_reply_name + "', {detail: {call, reply, base, keep}}));";

// A GVariant string over a reply's text, in ASCII (see json/ascii_escapes):
// the 2.8 MB of a large project reaches the page in two thirds of the time
// it takes as UTF-8. A text in ASCII already is shared, not copied.
GVariant* reply_string(std::shared_ptr<const std::string> text) {
    if (auto escaped = json::with_ascii_escapes(*text))
        text = std::make_shared<const std::string>(std::move(*escaped));
    auto* owner = new std::shared_ptr<const std::string>(std::move(text));
    return g_variant_new_from_data(
        G_VARIANT_TYPE_STRING, (*owner)->c_str(), (*owner)->size() + 1, FALSE,
        [](gpointer held) { delete static_cast<std::shared_ptr<const std::string>*>(held); },
        owner);
}

// A call's request, read: its command and argument, and the calls sent
// along with it on the same argument.
struct Request {
    std::string cmd;
    std::string held;  // the id of its command's reply the page keeps, if any
    std::vector<SentAlong> along;
    SharedText args;
    bool args_kept = false;   // so its replies may be kept too
    bool keep_reply = false;  // the page asks for its reply to be kept
    // When the argument came as edits: the call whose argument they edit, and
    // the edits, within the request's own text.
    std::string edited;
    std::string_view edits;
    std::shared_ptr<const std::string> message;
};

// Members of an argument that the page sent as the ids of the calls whose
// kept replies are their values: {"member": "call id", ...}.
using ReferredReplies = std::vector<std::pair<std::string, std::string>>;

[[nodiscard]] std::expected<ReferredReplies, std::string> read_referred_replies(
    const json::Value& members) {
    const auto wrong = std::unexpected(std::string("is not an object of call ids"));
    if (members.kind() != json::Value::Kind::object) return wrong;
    ReferredReplies referred;
    for (std::size_t i = 0; i < members.keys().size(); ++i) {
        const json::Value& call = members.items()[i];
        if (call.kind() != json::Value::Kind::string) return wrong;
        referred.emplace_back(members.keys()[i], call.as_string());
    }
    return referred;
}

// The argument `args`, an object's text, with the members `referred` names
// put before its own. Nullopt when a reply named is no longer kept.
[[nodiscard]] std::optional<std::string> with_replies(std::string_view args,
                                                      const ReferredReplies& referred,
                                                      const KeptReplies& replies) {
    std::vector<std::string_view> values;
    std::size_t size = args.size();
    for (const auto& [member, call] : referred) {
        const auto value = replies.value_of(call);
        if (!value) return std::nullopt;
        values.push_back(*value);
        size += member.size() + value->size() + 4;  // besides escapes
    }
    // Megabytes: written once into room made for them.
    std::string text;
    text.reserve(size);
    text += '{';
    for (std::size_t i = 0; i < values.size(); ++i) {
        json::append_quoted(text, referred[i].first);
        text += ':';
        text += values[i];
        text += ',';
    }
    // Past the object's brace: its own members, when it has any, follow the comma.
    const auto own = args.substr(1);
    const auto first = own.find_first_not_of(" \t\r\n");
    if (!referred.empty() && (first == std::string_view::npos || own[first] == '}'))
        text.pop_back();
    text += own;
    return text;
}

// The request in `text`, the call `id`. Edits to an argument that is not
// the one kept, or a reply named that is no longer kept, are nullopt: the
// bridge sends the call again whole.
[[nodiscard]] std::optional<std::expected<Request, std::string>> read_request(
    const std::string& id, std::string text, KeptArguments& kept, const KeptReplies& replies) {
    auto owner = std::make_shared<const std::string>(std::move(text));
    auto message = app::Args::parse("__ZORV__.invoke", *owner);
    if (!message) return std::unexpected(message.error());
    auto cmd = message->text("cmd");
    if (!cmd) return std::unexpected(cmd.error());
    Request request{std::move(*cmd), {}, {}, {owner, "{}"}, false, false, {}, {}, owner};
    if (message->raw("held")) {
        auto held = message->text("held");
        if (!held) return std::unexpected(held.error());
        request.held = std::move(*held);
    }
    if (message->raw("keep_reply")) {
        auto keep_reply = message->yes_no("keep_reply");
        if (!keep_reply) return std::unexpected(keep_reply.error());
        request.keep_reply = *keep_reply;
    }
    if (message->raw("then")) {
        auto along = message->record("then", read_sent_along);
        if (!along) return std::unexpected(along.error());
        request.along = std::move(*along);
    }
    if (auto edits = message->raw("edits")) {
        auto on = message->text("on");
        if (!on) return std::unexpected(on.error());
        auto args = kept.edit(*on, id, *edits);
        if (!args) return std::nullopt;
        request.args = std::move(*args);
        request.args_kept = true;
        request.edited = std::move(*on);
        request.edits = *edits;
        return request;
    }
    request.args.text = message->raw("args").value_or("{}");
    if (message->raw("replies")) {
        auto referred = message->record("replies", read_referred_replies);
        if (!referred) return std::unexpected(referred.error());
        if (!request.args.text.starts_with('{'))
            return std::unexpected(std::string("an argument with replies in it must be an object"));
        auto args = with_replies(request.args.text, *referred, replies);
        if (!args) return std::nullopt;
        auto assembled = std::make_shared<const std::string>(std::move(*args));
        request.args = {assembled, *assembled};
    }
    if (message->raw("keep")) {
        auto slot = message->count("keep");
        if (!slot) return std::unexpected(slot.error());
        if (!kept.keep(*slot, id, request.args))
            return std::unexpected(std::string("no slot to keep the argument in"));
        request.args_kept = true;
    }
    return request;
}

// The page's promise for one call: answered once, whenever the command is
// done; a second answer is dropped. The reply's text goes to the page as a
// script argument, not copied on this side: a large reply crosses far faster
// so than as a response body, which WebKit passes on 8 KiB at a time. Only
// the replies of calls whose argument is kept are kept, those are the calls
// made again and again as the argument changes, and those the page asks to
// keep, which it may send back in a later argument.
class PendingReply {
  public:
    PendingReply(WebKitWebView* view, std::string call, std::string cmd,
                 std::shared_ptr<app::CallKeeping> keeping, ReplyKeeping reply_keeping,
                 std::shared_ptr<KeptReplies> kept)
        : view_(add_ref(view)),
          call_(std::move(call)),
          cmd_(std::move(cmd)),
          keeping_(std::move(keeping)),
          reply_keeping_(std::move(reply_keeping)),
          kept_(std::move(kept)) {}

    void send(app::Reply reply) {
        if (answered_) return;
        answered_ = true;
        if (!showing_the_app(view_.get())) return;
        const bool may_keep = reply_keeping_.may_keep && reply.has_value();
        const std::string& held = reply_keeping_.held;
        auto sending =
            may_keep && keeping_ && keeping_->answered_as_edits
                ? kept_->send_edits(cmd_, held, std::move(*reply).join())
                : kept_->send(cmd_, call_, held, app::reply_envelope(std::move(reply)), may_keep);
        GVariantDict args;
        g_variant_dict_init(&args, nullptr);
        g_variant_dict_insert_value(&args, "call", g_variant_new_string(call_.c_str()));
        g_variant_dict_insert_value(&args, "reply", reply_string(std::move(sending.text)));
        g_variant_dict_insert_value(&args, "base", g_variant_new_string(sending.base.c_str()));
        // Script arguments take no booleans: an empty text is false.
        g_variant_dict_insert_value(&args, "keep", g_variant_new_string(sending.keep ? "1" : ""));
        webkit_web_view_call_async_javascript_function(view_.get(), deliver_reply.c_str(), -1,
                                                       g_variant_dict_end(&args), nullptr, nullptr,
                                                       nullptr, nullptr, nullptr);
    }

  private:
    GObjectPtr<WebKitWebView> view_;
    std::string call_;
    std::string cmd_;
    // What the channel keeps of the call; null unless its argument is kept.
    std::shared_ptr<app::CallKeeping> keeping_;
    ReplyKeeping reply_keeping_;
    std::shared_ptr<KeptReplies> kept_;
    bool answered_ = false;
};

}  // namespace

struct PageChannel::Arriving {
    GObjectPtr<WebKitURISchemeRequest> request;
    std::string id;
    bool read = false;
    std::string text;  // the call, once read whole
};

PageChannel::PageChannel(WebKitWebView* view, Commands commands)
    : view_(add_ref(view)),
      commands_(std::move(commands)),
      reading_(adopt(g_cancellable_new())),
      kept_replies_(std::make_shared<KeptReplies>()) {
    const char* const only_the_app[] = {"zorv://app/*", nullptr};
    WebKitUserScript* script = webkit_user_script_new(
        std::string(bridge_script).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, only_the_app, nullptr);
    webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(view), script);
    webkit_user_script_unref(script);
    g_object_set_data(G_OBJECT(view), channel_key, this);
}

PageChannel::~PageChannel() {
    g_object_set_data(G_OBJECT(view_.get()), channel_key, nullptr);
    g_cancellable_cancel(reading_.get());
}

void PageChannel::take_call(WebKitURISchemeRequest* request) {
    WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
    auto* channel =
        view ? static_cast<PageChannel*>(g_object_get_data(G_OBJECT(view), channel_key)) : nullptr;
    if (channel == nullptr) return finish_empty(request, 403);
    channel->receive(request);
}

void PageChannel::receive(WebKitURISchemeRequest* request) {
    auto id = showing_the_app(view_.get()) ? call_id(request) : std::nullopt;
    if (!id) return finish_empty(request, 403);
    auto call = std::make_shared<Arriving>(Arriving{add_ref(request), std::move(*id), false, {}});
    arriving_.push_back(call);
    auto body = adopt(webkit_uri_scheme_request_get_http_body(request));
    if (!body) {
        call->read = true;
        return pass_on_whole_calls();
    }
    // Read without holding up the main loop; an unreadable body is a call
    // that cannot be read.
    read_whole_stream(body.get(), reading_.get(), [this, call](std::optional<std::string> text) {
        call->text = std::move(text).value_or("");
        call->read = true;
        pass_on_whole_calls();
    });
}

void PageChannel::pass_on_whole_calls() {
    // A call whose body is read waits for those that came before it.
    while (!arriving_.empty() && arriving_.front()->read) {
        auto call = std::move(arriving_.front());
        arriving_.pop_front();
        auto request = read_request(call->id, std::move(call->text), kept_args_, *kept_replies_);
        // The request is done with; the reply follows by script.
        finish_empty(call->request.get(), request ? 204 : 409);
        call->request.reset();
        if (!request) continue;
        auto read = std::make_shared<std::expected<Request, std::string>>(std::move(*request));
        runner_.submit([this, id = std::move(call->id), read] {
            if (!*read) return reply_to(id, {}, nullptr, {})(std::unexpected(read->error()));
            const Request& first = **read;
            // A kept argument is kept under the first call's id, for the
            // calls sent along with it too.
            const auto run = [&](const std::string& cmd, const std::string& this_call,
                                 const std::string& held, bool keep_reply) {
                auto keeping = first.args_kept
                                   ? std::make_shared<app::CallKeeping>(app::CallKeeping{
                                         id, first.edited, first.edits, held, this_call})
                                   : nullptr;
                run_command(
                    cmd, first.args.text, keeping.get(),
                    reply_to(this_call, cmd, keeping, {first.args_kept || keep_reply, held}));
            };
            run(first.cmd, id, first.held, first.keep_reply);
            for (const SentAlong& next : first.along)
                run(next.cmd, next.call, next.held, false);
        });
    }
}

app::Dispatcher::Respond PageChannel::reply_to(std::string call, std::string cmd,
                                               std::shared_ptr<app::CallKeeping> keeping,
                                               ReplyKeeping reply_keeping) const {
    auto pending =
        std::make_shared<PendingReply>(view_.get(), std::move(call), std::move(cmd),
                                       std::move(keeping), std::move(reply_keeping), kept_replies_);
    return [pending](app::Reply answer) { pending->send(std::move(answer)); };
}

void PageChannel::run_command(const std::string& name, std::string_view args,
                              app::CallKeeping* keeping, const app::Dispatcher::Respond& respond) {
    try {
        commands_(name, args, keeping, respond);
    } catch (const std::exception& failure) {
        // A programmer's fault inside one command: that call fails, the
        // program goes on (and a lock it held stays poisoned).
        std::fprintf(stderr, "zorv: command %s failed: %s\n", name.c_str(), failure.what());
        respond(std::unexpected(std::string(failure.what())));
    }
}

void PageChannel::emit(std::string_view event, std::string_view payload_json) {
    if (!showing_the_app(view_.get())) return;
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
