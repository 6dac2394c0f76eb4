#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace zorv::review {

// A number as the messages show it: rounded to two decimals (exact binary
// value, ties to even), trailing zeros and point dropped, never "-0".
std::string number_text(double value);
// number_text of the value rounded to the nearest integer, halves away from zero.
std::string whole_number_text(double value);

// How a message names a row: «mark», or "الصف n" (from 1) without a mark,
// followed by " (floor)" when a floor or location is given. Replaces out.
void row_label(std::string& out, std::string_view mark, std::string_view floor,
               std::size_t position);

}  // namespace zorv::review
