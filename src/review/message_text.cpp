#include "review/message_text.hpp"

#include <array>
#include <charconv>
#include <cmath>

#include "text/message_fill.hpp"

namespace zorv::review {

std::string number_text(double value) {
    std::string out = text::two_decimals(value);
    if (out == "-0") return "0";
    return out;
}

std::string whole_number_text(double value) {
    return number_text(std::round(value));
}

void row_label(std::string& out, std::string_view mark, std::string_view floor,
               std::size_t position) {
    out.clear();
    if (mark.empty()) {
        std::array<char, 24> digits{};
        const auto result =
            std::to_chars(digits.data(), digits.data() + digits.size(), position + 1);
        out += "الصف ";
        out.append(digits.data(), result.ptr);
    } else {
        out += "«";
        out += mark;
        out += "»";
    }
    if (!floor.empty()) {
        out += " (";
        out += floor;
        out += ')';
    }
}

}  // namespace zorv::review
