/*
 * Reads versions strictly and compares them as numbers; text that breaks the form yields no
 * version and so never counts as newer.
 */
#include "updater/version.hpp"

#include <array>
#include <charconv>

#include "text/utf8.hpp"

namespace zorv::updater {
namespace {

std::optional<std::uint64_t> read_part(std::string_view part) {
    // One sign at most is dropped: in "++1" the second plus fails the digit check below.
    if (part.starts_with('+')) part.remove_prefix(1);
    if (part.empty()) return std::nullopt;
    for (const char c : part)
        if (c < '0' || c > '9') return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The digits are checked already, so what can still fail here is a value too large for 64
    // bits, such as 18446744073709551616.
    if (error != std::errc{} || end != part.data() + part.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<Version> parse_version(std::string_view text) {
    std::string_view rest = text::trim(text);
    std::array<std::uint64_t, 3> parts{};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t dot = rest.find('.');
        const bool last = i + 1 == parts.size();
        // The last part runs to the end; any further dot makes a fourth part.
        if (last != (dot == std::string_view::npos)) return std::nullopt;
        const auto value = read_part(rest.substr(0, dot));
        if (!value) return std::nullopt;
        parts[i] = *value;
        if (!last) rest.remove_prefix(dot + 1);
    }
    return Version{parts[0], parts[1], parts[2]};
}

bool is_newer_version(std::string_view candidate, std::string_view current) {
    const auto a = parse_version(candidate);
    const auto b = parse_version(current);
    return a && b && *a > *b;
}

}  // namespace zorv::updater
