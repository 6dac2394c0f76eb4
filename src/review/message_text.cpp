/*
 * Formats the numbers and row names that the review messages are built from.
 */
#include "review/message_text.hpp"

#include <cmath>

#include "json/number_form.hpp"
#include "text/message_fill.hpp"

namespace zorv::review {

std::string number_text(double value) {
    std::string out = text::two_decimals(value);
    // A small negative value such as -0.001 rounds to "-0".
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
        out += "الصف ";
        // Positions count from 0 but readers count from 1, so position 0 is shown as row 1.
        json::append_unsigned(out, position + 1);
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
