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

// Below one: "0.", the zeros after the point, then the digits.
inline char* write_below_one(char* at, const Digits& d) {
    const int zeros = -d.exponent - 1;
    std::memcpy(at, "0.000000", 8);
    // Only error messages write more zeros than that.
    if (zeros > 6) std::memset(at + 2, '0', static_cast<std::size_t>(zeros));
    d.write(at + 2 + zeros);
    return at + 2 + zeros + d.count;
}

// With 1 to 16 places before the point: the seventeen places, the point
// over the place after the whole part, and the places from there on again
// one further along, shifted in registers rather than read back from where
// they were just stored. Past the last digit the places are zeros, so a
// whole number ends ".0".
inline char* write_with_point(char* at, const Digits& d, int whole) {
    d.write(at);
    at[whole] = '.';
    const u128 after_first = d.middle | u128{d.last} << 64;
    const u128 after_whole = after_first >> (8 * (whole - 1));
    std::memcpy(at + whole + 1, &after_whole, 16);
    return at + (d.count > whole ? d.count : whole + 1) + 1;
}

// Room write_plain needs for these digits, its fixed-size stores included.
std::size_t plain_room(const Digits& d) {
    return static_cast<std::size_t>(d.exponent < 0 ? 18 - d.exponent : d.exponent + 18);
}

char* write_plain(char* at, const Digits& d) {
    if (d.exponent < 0) return write_below_one(at, d);
    if (d.exponent < 16) return write_with_point(at, d, d.exponent + 1);
    // A whole number of more than sixteen places.
    return copy(zeros(d.write(at), d.exponent - 16), ".0", 2);
}

char* write_scientific(char* at, const Digits& d) {
    d.write(at + 1);
    at[0] = d.first;
    at[1] = '.';
    // The point only when digits follow it.
    at += d.count > 1 ? d.count + 1 : 1;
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
    if (d.exponent >= 0 && d.exponent <= 15) return write_with_point(at, d, d.exponent + 1);
    if (d.exponent < 0 && d.exponent >= -5) return write_below_one(at, d);
    return write_scientific(at, d);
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
