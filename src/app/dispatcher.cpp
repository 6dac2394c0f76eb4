/*
 * Looks commands up by name, runs them and wraps their replies in a JSON envelope. Calls meet in
 * the call_async overload that takes parsed Args: the text overload parses first, and both call
 * functions get there through answer_now. Unknown names and unreadable arguments become error
 * replies, while a duplicate registration throws. The handler map has no lock, so registration has
 * to be finished before calls run on other threads.
 */
#include "app/dispatcher.hpp"

#include <memory>
#include <stdexcept>

#include "json/writer.hpp"

namespace zorv::app {

namespace {

constexpr std::string_view ok_before = "{\"ok\":";
constexpr std::string_view ok_after = "}";

std::string not_found(std::string_view name) {
    return "Command " + std::string(name) + " not found";
}

// The error may repeat a command name just as the caller sent it, so it is quoted as JSON rather
// than pasted in.
std::string error_envelope(std::string_view error) {
    std::string text = "{\"err\":";
    json::append_quoted(text, error);
    return text + '}';
}

}  // namespace

json::TextParts reply_envelope_parts(Reply reply) {
    if (!reply) return error_envelope(reply.error());
    json::TextParts text = std::move(*reply);
    text.frame(ok_before, ok_after);
    return text;
}

std::string reply_envelope(Reply reply) {
    if (!reply) return error_envelope(reply.error());
    return std::move(*reply).join(ok_before, ok_after);
}

std::optional<std::string_view> envelope_value(std::string_view envelope) {
    if (!envelope.starts_with(ok_before) || !envelope.ends_with(ok_after)) return std::nullopt;
    // For {"ok":5} the length is 8 - 6 - 1 = 1, which leaves 5. Prefix and suffix cannot overlap,
    // since the prefix ends in a colon, so the subtraction never wraps.
    return envelope.substr(ok_before.size(), envelope.size() - ok_before.size() - ok_after.size());
}

void Dispatcher::add(std::string name, Handler handler) {
    insert(std::move(name), std::move(handler));
}

void Dispatcher::add_async(std::string name, AsyncHandler handler) {
    insert(std::move(name), std::move(handler));
}

void Dispatcher::insert(std::string name, std::variant<Handler, AsyncHandler> handler) {
    const bool added = handlers_.emplace(std::move(name), std::move(handler)).second;
    // emplace leaves an existing entry alone, so the first handler stays registered when this
    // throws.
    if (!added) throw std::logic_error("command registered twice");
}

void Dispatcher::call_async(std::string_view name, std::string_view args_json, Respond respond,
                            std::function<void()> when_read, CallKeeping* keeping) const {
    // A name that is no command answers so before its arguments are read.
    if (!handlers_.contains(std::string(name))) return respond(std::unexpected(not_found(name)));
    auto args = Args::parse(name, args_json);
    if (!args) return respond(std::unexpected(std::move(args.error())));
    call_async(name, std::move(*args), std::move(respond), std::move(when_read), keeping);
}

void Dispatcher::call_async(std::string_view name, Args args, Respond respond,
                            std::function<void()> when_read, CallKeeping* keeping) const {
    const auto it = handlers_.find(std::string(name));
    if (it == handlers_.end()) return respond(std::unexpected(not_found(name)));
    // Both are set before the handler starts, because it may finish reading or consult the keeping
    // while it runs.
    args.when_read(std::move(when_read));
    args.set_keeping(keeping);
    if (const auto* handler = std::get_if<Handler>(&it->second)) return respond((*handler)(args));
    std::get<AsyncHandler>(it->second)(args, std::move(respond));
}

// Arguments is std::string_view or Args, and that type selects the call_async overload.
template <class Arguments>
Reply Dispatcher::answer_now(std::string_view name, Arguments args,
                             std::function<void()> when_read) const {
    // Shared with the respond callback, which an asynchronous command may
    // keep and call after this returns.
    auto answer = std::make_shared<std::optional<Reply>>();
    call_async(
        name, std::move(args), [answer](Reply reply) { *answer = std::move(reply); },
        std::move(when_read));
    // Still empty when an asynchronous command kept the callback for later. Its late reply then
    // goes into the shared slot, where nobody reads it.
    if (*answer) return std::move(**answer);
    return std::unexpected("Command " + std::string(name) + " answers only through the window");
}

Reply Dispatcher::call(std::string_view name, std::string_view args_json,
                       std::function<void()> when_read) const {
    return answer_now(name, args_json, std::move(when_read));
}

Reply Dispatcher::call(std::string_view name, Args args, std::function<void()> when_read) const {
    return answer_now(name, std::move(args), std::move(when_read));
}

}  // namespace zorv::app
