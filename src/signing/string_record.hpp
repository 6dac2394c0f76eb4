#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorv::signing {

// Reads a whole JSON text that is one record of required string members:
// an object holding each of `keys` exactly once, as a string (other members
// are skipped, whatever they hold), or, when `positional` is set, an array of
// exactly that many strings in key order. Only white space may follow. The
// values come back in key order; none when the text is anything else.
[[nodiscard]] std::optional<std::vector<std::string>> read_string_record(
    std::string_view text, std::span<const std::string_view> keys, bool positional);

}  // namespace zorv::signing
