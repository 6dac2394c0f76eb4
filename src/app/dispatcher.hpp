#pragma once
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "app/args.hpp"
#include "app/host.hpp"
#include "json/text_parts.hpp"

namespace zorv::app {

// A command's answer: its value as compact JSON text, kept in the parts it
// was written in, or its error text.
using Reply = std::expected<json::TextParts, std::string>;

[[nodiscard]] inline Reply null_reply() {
    return std::string("null");
}

// A reply as the page and the tools carry it: {"ok": VALUE} or
// {"err": TEXT}, in parts, the value's as they lie.
[[nodiscard]] json::TextParts reply_envelope_parts(Reply reply);

// The same in one string. A value held in one string, often megabytes,
// becomes the envelope in its own buffer instead of being copied.
[[nodiscard]] std::string reply_envelope(Reply reply);

// The value's text in an envelope reply_envelope wrote; nullopt for an error's.
[[nodiscard]] std::optional<std::string_view> envelope_value(std::string_view envelope);

// Runs the named commands. Each command reads its arguments in its own
// order and runs its checks after them; the first failure is its answer.
class Dispatcher {
  public:
    // A command that answers at once. It may finish reading its arguments
    // (Args::finish_reading) before it writes its answer.
    using Handler = std::function<Reply(Args&)>;
    // Takes the answer of a call; called exactly once per call.
    using Respond = std::function<void(Reply)>;
    // A command that answers later (it waits on the window). It reads its
    // arguments before it returns, since they live only as long as the call.
    using AsyncHandler = std::function<void(const Args&, Respond)>;

    explicit Dispatcher(Host& host) : host_(host) {}

    void add(std::string name, Handler handler);
    void add_async(std::string name, AsyncHandler handler);

    // The answer of a call whose arguments are the JSON object `args_json`.
    // A name that is no command, matched exactly, answers
    // "Command <name> not found". A command that answers later is an error
    // here unless it happens to answer before it returns. `when_read`, if
    // given, runs once the command has read all it needs from `args_json`
    // (see Args::finish_reading); the text is not looked at again.
    [[nodiscard]] Reply call(std::string_view name, std::string_view args_json,
                             std::function<void()> when_read = {}) const;

    // The same call, answered through `respond`: at once for every command
    // but those added with add_async, which answer when they are done.
    // `keeping`, if given, is what the caller keeps of the call (see
    // call_keeping.hpp); it must outlive the answer.
    void call_async(std::string_view name, std::string_view args_json, Respond respond,
                    std::function<void()> when_read = {}, CallKeeping* keeping = nullptr) const;

    // The same two with the arguments already parsed (Args::nested: a
    // caller that read them within its own message).
    [[nodiscard]] Reply call(std::string_view name, Args args,
                             std::function<void()> when_read = {}) const;
    void call_async(std::string_view name, Args args, Respond respond,
                    std::function<void()> when_read = {}, CallKeeping* keeping = nullptr) const;

    Host& host() const { return host_; }

  private:
    void insert(std::string name, std::variant<Handler, AsyncHandler> handler);
    template <class Arguments>
    [[nodiscard]] Reply answer_now(std::string_view name, Arguments args,
                                   std::function<void()> when_read) const;

    Host& host_;
    std::unordered_map<std::string, std::variant<Handler, AsyncHandler>> handlers_;
};

}  // namespace zorv::app
