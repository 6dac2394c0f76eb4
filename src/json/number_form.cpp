#include "json/number_form.hpp"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace zorv::json {
namespace {

// The shortest round-trip digits of a finite, non-zero magnitude and the
// decimal exponent of the first digit.
struct Digits {
    char text[24];
    int count = 0;
    int exponent = 0;
};

Digits shortest_digits(double magnitude) {
    char buffer[40];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const std::string_view form(buffer, static_cast<std::size_t>(result.ptr - buffer));
    Digits digits;
    std::size_t i = 0;
    for (; i < form.size() && form[i] != 'e'; ++i) {
        if (form[i] != '.') digits.text[digits.count++] = form[i];
    }
    // Trailing zeros of the mantissa carry nothing.
    while (digits.count > 1 && digits.text[digits.count - 1] == '0') --digits.count;
    const std::string_view exponent = form.substr(i + 1);
    const bool negative = exponent.front() == '-';
    int value = 0;
    std::from_chars(exponent.data() + 1, exponent.data() + exponent.size(), value);
    digits.exponent = negative ? -value : value;
    return digits;
}

void append_plain(std::string& out, const Digits& d) {
    if (d.exponent >= 0) {
        const int whole = d.exponent + 1;
        for (int i = 0; i < whole; ++i) out += i < d.count ? d.text[i] : '0';
        out += '.';
        if (d.count > whole)
            out.append(d.text + whole, static_cast<std::size_t>(d.count - whole));
        else
            out += '0';
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out.append(d.text, static_cast<std::size_t>(d.count));
    }
}

void append_scientific(std::string& out, const Digits& d) {
    out += d.text[0];
    if (d.count > 1) {
        out += '.';
        out.append(d.text + 1, static_cast<std::size_t>(d.count - 1));
    }
    out += 'e';
    out += d.exponent < 0 ? '-' : '+';
    append_unsigned(out, static_cast<std::uint64_t>(d.exponent < 0 ? -d.exponent : d.exponent));
}

// Writes the sign and zero cases; returns false when digits must follow.
bool append_sign_or_zero(std::string& out, double value) {
    if (std::signbit(value)) out += '-';
    if (value == 0) {
        out += "0.0";
        return true;
    }
    return false;
}

}  // namespace

void append_number(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (append_sign_or_zero(out, value)) return;
    const double magnitude = std::fabs(value);
    // Whole numbers are common (counts, settings) and need no digit search.
    if (magnitude < 1e15 && magnitude == std::floor(magnitude)) {
        append_unsigned(out, static_cast<std::uint64_t>(magnitude));
        out += ".0";
        return;
    }
    const Digits d = shortest_digits(magnitude);
    if (d.exponent >= -5 && d.exponent <= 15)
        append_plain(out, d);
    else
        append_scientific(out, d);
}

void append_plain_number(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += std::isnan(value) ? "NaN" : (value < 0 ? "-inf" : "inf");
        return;
    }
    if (append_sign_or_zero(out, value)) return;
    append_plain(out, shortest_digits(std::fabs(value)));
}

void append_unsigned(std::string& out, std::uint64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void append_signed(std::string& out, std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace zorv::json
