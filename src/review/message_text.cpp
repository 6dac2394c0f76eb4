#include "review/message_text.hpp"

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>

#include "json/number_form.hpp"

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
        out += "الصف ";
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

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    static constexpr std::string_view placeholder = "{}";
    std::size_t size = pattern.size();
    for (const auto value : values)
        size += value.size();
    std::string out;
    out.reserve(size);
    auto next = values.begin();
    std::size_t from = 0;
    for (auto at = pattern.find(placeholder); at != std::string_view::npos;
         at = pattern.find(placeholder, from)) {
        assert(next != values.end() && "more placeholders than values");
        out.append(pattern, from, at - from);
        out += *next++;
        from = at + placeholder.size();
    }
    assert(next == values.end() && "more values than placeholders");
    out.append(pattern, from);
    return out;
}

}  // namespace zorv::review
