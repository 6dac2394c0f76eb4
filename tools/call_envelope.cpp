/*
 * Turns one call into a run of the application's dispatcher and wraps the outcome as an envelope.
 * The overload taking text parses it first and answers a parse failure at once; otherwise it hands
 * the split members to the other overload.
 */
#include "call_envelope.hpp"

namespace zorv::tools {

namespace {

// The command's answer, or why the call names none.
[[nodiscard]] app::Reply run_call(const app::Application& app, const app::Args& call,
                                  std::function<void()> when_read) {
    const auto cmd = call.text("cmd");
    if (!cmd) return std::unexpected("a call needs {\"cmd\": NAME, \"args\": {...}}");
    // Arguments already split by the parse are moved on; failing that, their raw text goes, or an
    // empty object when left out.
    if (auto args = call.nested("args", *cmd))
        return app.call(*cmd, std::move(*args), std::move(when_read));
    return app.call(*cmd, call.raw("args").value_or("{}"), std::move(when_read));
}

}  // namespace

std::string error_envelope(std::string_view text) {
    return app::reply_envelope(std::unexpected(std::string(text)));
}

json::TextParts answer_call(const app::Application& app, std::string_view tool,
                            std::string_view call_json) {
    const auto call = app::Args::parse(tool, call_json, "args");
    if (!call) return error_envelope(call.error());
    return answer_call(app, *call);
}

json::TextParts answer_call(const app::Application& app, const app::Args& call,
                            std::function<void()> when_read) {
    return app::reply_envelope_parts(run_call(app, call, std::move(when_read)));
}

}  // namespace zorv::tools
