#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zorv::updater {

// A program version: three numbers, compared number by number (so 0.10.0 is
// newer than 0.9.1, and 1.02.3 equals 1.2.3).
struct Version {
    std::uint64_t major = 0;
    std::uint64_t minor = 0;
    std::uint64_t patch = 0;
    auto operator<=>(const Version&) const = default;
};

// Three dot-separated parts, white space (Unicode White_Space) around the
// whole allowed; each part an optional "+" and one or more digits that fit
// 64 bits, leading zeros allowed. None for anything else.
[[nodiscard]] std::optional<Version> parse_version(std::string_view text);

// Whether `candidate` is strictly newer than `current`; false when either
// does not parse.
bool is_newer_version(std::string_view candidate, std::string_view current);

}  // namespace zorv::updater
