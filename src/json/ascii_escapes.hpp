#pragma once
// A JSON text with every character outside ASCII written as a \u escape (a
// pair of them above U+FFFF): the same value to any reader, in one-byte
// characters only. A web view takes such a text into the page as it is,
// where it decodes UTF-8 with Arabic in it into two-byte characters on the
// way, at a good part of the cost of handing over a reply of megabytes.
#include <optional>
#include <string>
#include <string_view>

namespace zorv::json {

// `text` is JSON, so any byte outside ASCII lies inside a string. Nullopt
// when there is none. A malformed byte is written as U+FFFD, as a browser
// decodes it.
[[nodiscard]] std::optional<std::string> with_ascii_escapes(std::string_view text);

}  // namespace zorv::json
