#include "review/message_text.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace zorv::review {

std::string number_text(double value) {
    // Room for the largest double in fixed notation with two decimals.
    std::array<char, 330> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, 2);
    std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    while (text.ends_with('0'))
        text.remove_suffix(1);
    while (text.ends_with('.'))
        text.remove_suffix(1);
    if (text == "-0") return "0";
    return std::string(text);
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
