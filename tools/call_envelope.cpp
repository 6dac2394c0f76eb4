#include "call_envelope.hpp"

#include "json/writer.hpp"

namespace zorv::tools {

std::string error_envelope(std::string_view text) {
    std::string out = "{\"err\":";
    json::append_quoted(out, text);
    out += '}';
    return out;
}

std::string answer_call(const app::Application& app, std::string_view tool,
                        std::string_view call_json) {
    auto call = app::Args::parse(tool, call_json);
    if (!call) return error_envelope(call.error());
    const auto cmd = call->text("cmd");
    if (!cmd) return error_envelope("a call needs {\"cmd\": NAME, \"args\": {...}}");
    const auto reply = app.call(*cmd, call->raw("args").value_or("{}"));
    if (!reply) return error_envelope(reply.error());
    return "{\"ok\":" + *reply + "}";
}

}  // namespace zorv::tools
