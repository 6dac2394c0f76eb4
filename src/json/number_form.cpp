#include "json/number_form.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

#include "json/shortest_digits.hpp"

namespace zorv::json {
namespace {

char* copy(char* at, const char* from, int count) {
    std::memcpy(at, from, static_cast<std::size_t>(count));
    return at + count;
}

char* zeros(char* at, int count) {
    std::memset(at, '0', static_cast<std::size_t>(count));
    return at + count;
}

// Bytes one digit copy writes: a copy of fixed size is a few moves, where one
// of the exact count is a library call. What lies past `count` is written
// over next, or is past the end.
constexpr int digit_copy_bytes = 17;

char* copy_digits(char* at, const char* from, int count) {
    std::memcpy(at, from, digit_copy_bytes);
    return at + count;
}

// Room write_plain needs for these digits, the last copy's slack included.
std::size_t plain_room(const Digits& d) {
    const int whole = d.exponent >= 0 ? d.exponent + 1 : 1;
    const int leading_zeros = d.exponent < 0 ? -d.exponent - 1 : 0;
    return static_cast<std::size_t>(whole + leading_zeros + d.count + 2 + digit_copy_bytes);
}

char* write_plain(char* at, const Digits& d) {
    if (d.exponent < 0) {
        *at++ = '0';
        *at++ = '.';
        return copy_digits(zeros(at, -d.exponent - 1), d.digits(), d.count);
    }
    const int whole = d.exponent + 1;
    if (d.count > whole) {
        at = copy_digits(at, d.digits(), whole);
        *at++ = '.';
        return copy_digits(at, d.digits() + whole, d.count - whole);
    }
    // The digits are followed by enough zeros for a whole part of 16 digits.
    at = whole <= 16 ? copy_digits(at, d.digits(), whole)
                     : zeros(copy(at, d.digits(), d.count), whole - d.count);
    *at++ = '.';
    *at++ = '0';
    return at;
}

char* write_scientific(char* at, const Digits& d) {
    *at++ = d.digits()[0];
    if (d.count > 1) {
        *at++ = '.';
        at = copy_digits(at, d.digits() + 1, d.count - 1);
    }
    *at++ = 'e';
    *at++ = d.exponent < 0 ? '-' : '+';
    return std::to_chars(at, at + 4, d.exponent < 0 ? -d.exponent : d.exponent).ptr;
}

// Writes the sign, and the whole of a zero; null when digits must follow.
char* write_sign_or_zero(char* at, double value, bool& done) {
    if (std::signbit(value)) *at++ = '-';
    done = value == 0;
    return done ? copy(at, "0.0", 3) : at;
}

}  // namespace

char* write_number(char* at, double value) {
    if (!std::isfinite(value)) return copy(at, "null", 4);
    if (std::signbit(value)) *at++ = '-';
    const double magnitude = std::fabs(value);
    // Zeros and whole numbers are most of a reply (counts, settings, unused
    // bar sets) and need no digit search. Below 10^15 the conversion to a
    // signed integer is exact for whole numbers and one instruction.
    if (magnitude < 1e15) {
        const auto whole = static_cast<std::int64_t>(magnitude);
        if (static_cast<double>(whole) == magnitude) {
            if (whole == 0) return copy(at, "0.0", 3);
            at = std::to_chars(at, at + 16, static_cast<std::uint64_t>(whole)).ptr;
            return copy(at, ".0", 2);
        }
    }
    const Digits d = shortest_digits(magnitude);
    return d.exponent >= -5 && d.exponent <= 15 ? write_plain(at, d) : write_scientific(at, d);
}

void append_plain_number(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += std::isnan(value) ? "NaN" : (value < 0 ? "-inf" : "inf");
        return;
    }
    const Digits d = value == 0 ? Digits{} : shortest_digits(std::fabs(value));
    const std::size_t size = out.size();
    out.resize_and_overwrite(size + 1 + plain_room(d), [&](char* data, std::size_t) {
        bool done = false;
        char* at = write_sign_or_zero(data + size, value, done);
        if (!done) at = write_plain(at, d);
        return static_cast<std::size_t>(at - data);
    });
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
