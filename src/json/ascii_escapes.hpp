#pragma once
// A JSON text with every character outside ASCII written as a \u escape (a
// pair of them above U+FFFF): the same value to any reader, in one-byte
// characters only. A web view holds such a text as a string of one-byte
// characters, where UTF-8 with Arabic in it becomes one of two-byte
// characters, decoded on the way; a reply of megabytes crosses into the page
// several times faster so.
#include <optional>
#include <string>
#include <string_view>

namespace zorv::json {

// `text` is JSON, so any byte outside ASCII lies inside a string. Nullopt
// when there is none. A malformed byte is written as U+FFFD, as a browser
// decodes it.
[[nodiscard]] std::optional<std::string> with_ascii_escapes(std::string_view text);

}  // namespace zorv::json
