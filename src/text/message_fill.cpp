/*
 * Fills message patterns and writes doubles as plain decimal text without an exponent. The number
 * functions format into a stack buffer sized for the longest double, so they do not check the
 * result of std::to_chars for overflow.
 */
#include "text/message_fill.hpp"

#include <cassert>
#include <charconv>

namespace zorv::text {
namespace {

// Room for any double in plain notation: 309 whole digits, or 324 places
// after the point for the smallest subnormal, with sign and point.
constexpr std::size_t plain_capacity = 400;

}  // namespace

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    static constexpr std::string_view placeholder = "{}";
    // An upper bound, since each replaced placeholder drops two bytes, so the appends below need
    // no reallocation.
    std::size_t size = pattern.size();
    for (const auto value : values)
        size += value.size();
    std::string out;
    out.reserve(size);
    auto next = values.begin();
    std::size_t from = 0;
    for (auto at = pattern.find(placeholder); at != std::string_view::npos;
         at = pattern.find(placeholder, from)) {
        // The caller must pass exactly one value per placeholder; the asserts check this in debug
        // builds only.
        assert(next != values.end() && "more placeholders than values");
        out.append(pattern, from, at - from);
        out += *next++;
        // The search goes on in the pattern, not in the output, so braces inside a value stay as
        // they are: "{} of {}" with "{}" and "5" gives "{} of 5".
        from = at + placeholder.size();
    }
    assert(next == values.end() && "more values than placeholders");
    out.append(pattern, from);
    return out;
}

void append_shortest_plain(std::string& out, double value) {
    char buffer[plain_capacity];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    out.append(buffer, end);
}

std::string shortest_plain(double value) {
    std::string out;
    append_shortest_plain(out, value);
    return out;
}

std::string two_decimals(double value) {
    char buffer[plain_capacity];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2).ptr;
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    // Only infinity and NaN lack a point here. Stripping zeros stops at the point, so 100 goes
    // from "100.00" to "100." to "100" and keeps its own zeros.
    if (text.find('.') != std::string_view::npos) {
        while (text.ends_with('0'))
            text.remove_suffix(1);
        if (text.ends_with('.')) text.remove_suffix(1);
    }
    return std::string(text);
}

}  // namespace zorv::text
