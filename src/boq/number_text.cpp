#include "boq/number_text.hpp"

#include <charconv>

namespace zorv::boq {
namespace {

// Room for any double in plain notation: 309 whole digits, or 324 places
// after the point for the smallest subnormal, with sign and point.
constexpr std::size_t plain_capacity = 400;

}  // namespace

void append_one_decimal(std::string& out, double value) {
    char buffer[plain_capacity];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1).ptr;
    out.append(buffer, end);
}

}  // namespace zorv::boq
