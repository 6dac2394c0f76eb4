#pragma once
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/number_form.hpp"

namespace zorv::devhost {

// Whole numbers in HTTP texts: ports, status codes, Content-Length.

inline std::string decimal_text(std::uint64_t value) {
    std::string text;
    json::append_unsigned(text, value);
    return text;
}

// Digits only: no sign, no blanks, nothing after them; nullopt when the
// text is not such a number or does not fit.
inline std::optional<std::uint64_t> parse_decimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace zorv::devhost
