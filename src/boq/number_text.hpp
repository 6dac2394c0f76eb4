#pragma once
// Numbers inside the bill's own texts (price keys, descriptions, notes).
// Written with std::to_chars, never through the C locale.
#include <string>

namespace zorv::boq {

// Exactly one decimal: the exact double rounded to the nearest tenth, an
// exact tie to the even digit: 2.36 gives 2.4, 0.25 gives 0.2, 5 gives 5.0.
void append_one_decimal(std::string& out, double value);

}  // namespace zorv::boq
