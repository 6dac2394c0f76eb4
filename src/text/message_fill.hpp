#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace zorv::text {

// The pattern with each "{}" replaced by the next value, in order.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values);

// The shortest digits that read back to the same double, in plain notation
// without exponent and without a fraction when whole: 12, 6.5, 0.0001.
// Written with std::to_chars, never through the C locale.
void append_shortest_plain(std::string& out, double value);
std::string shortest_plain(double value);

// Exactly two decimals (the exact double rounded to the nearest, ties to
// even), then trailing zeros and the point dropped: 2.5, 3, 1234.57, -0.
// Infinity and NaN as std::to_chars writes them.
std::string two_decimals(double value);

}  // namespace zorv::text
