#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "app/application.hpp"
#include "json/text_parts.hpp"

namespace zorv::tools {

// Runs one call written as {"cmd": NAME, "args": {...}} (args may be left
// out) through the application's dispatcher and answers {"ok": VALUE} or
// {"err": TEXT}, the form zorv-ipc and zorv-devhost share, in the parts it
// was written in. `tool` names the caller in the texts of a malformed call.
json::TextParts answer_call(const app::Application& app, std::string_view tool,
                            std::string_view call_json);

// The same, for a call whose members are already split (a caller that looks
// at other members first need not scan a text of megabytes twice; parsed
// with its "args" nested, the arguments are not scanned again either).
// `when_read` runs once the command has read all it needs from the call's
// text (see Dispatcher::call).
json::TextParts answer_call(const app::Application& app, const app::Args& call,
                            std::function<void()> when_read = {});

// {"err": TEXT}.
std::string error_envelope(std::string_view text);

}  // namespace zorv::tools
