#include "json/shortest_digits.hpp"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "json/exact_powers.hpp"

namespace zorv::json {
namespace {

// Any magnitude: the standard library's shortest form, taken apart.
Digits digits_from_library(double magnitude) {
    char buffer[40];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const std::string_view form(buffer, static_cast<std::size_t>(result.ptr - buffer));
    Digits digits;
    std::size_t i = 0;
    for (; i < form.size() && form[i] != 'e'; ++i) {
        if (form[i] != '.') digits.text[digits.count++] = form[i];
    }
    while (digits.count > 1 && digits.text[digits.count - 1] == '0')
        --digits.count;
    const std::string_view exponent = form.substr(i + 1);
    int value = 0;
    std::from_chars(exponent.data() + 1, exponent.data() + exponent.size(), value);
    digits.exponent = exponent.front() == '-' ? -value : value;
    return digits;
}

constexpr auto digit_pairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

void write_four_digits(char* at, std::uint32_t value) {
    std::memcpy(at, &digit_pairs[2 * (value / 100)], 2);
    std::memcpy(at + 2, &digit_pairs[2 * (value % 100)], 2);
}

void write_eight_digits(char* at, std::uint32_t value) {
    write_four_digits(at, value / 10000);
    write_four_digits(at + 4, value % 10000);
}

// All seventeen places of a value below 10^17, leading zeros included; the
// blocks are independent, so they are worked out side by side.
void write_seventeen_digits(char* at, std::uint64_t value) {
    const std::uint64_t upper = value / 100'000'000;
    at[0] = static_cast<char>('0' + upper / 100'000'000);
    write_eight_digits(at + 1, static_cast<std::uint32_t>(upper % 100'000'000));
    write_eight_digits(at + 9, static_cast<std::uint32_t>(value % 100'000'000));
}

constexpr auto whole_powers_of_ten = [] {
    std::array<std::uint64_t, 20> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

int digit_count(std::uint64_t value) {
    // bit width * log10(2) is the count or one more.
    const auto estimate = static_cast<std::size_t>((std::bit_width(value) * 1233) >> 12);
    return static_cast<int>(estimate) + (value >= whole_powers_of_ten[estimate] ? 1 : 0);
}

// floor(log10) of a finite magnitude from its binary exponent, or one less.
int decimal_exponent_estimate(int power_of_two) {
    return (power_of_two * 78913) >> 18;
}

// Drops `count` trailing zeros if the value has them; a constant divisor
// keeps this to multiplications.
template <int count>
void drop_zeros(std::uint64_t& value, int& dropped) {
    constexpr std::uint64_t unit = whole_powers_of_ten[count];
    if (value % unit == 0) {
        value /= unit;
        dropped += count;
    }
}

// Most quantities have at most 15 significant digits. A double's rounding
// interval is narrower than a unit in the 15th digit, so it holds at most one
// decimal of 15 digits: the one the magnitude rounds to at that precision,
// found with one multiplication by an exact power of ten. When that decimal
// reads back as the same double (a division by the same power, rounded as a
// reader rounds) every shorter form would be that same decimal, so it is the
// shortest less its trailing zeros; when it does not, the shortest form has
// more digits and the exact search finds it.
bool digits_within_fifteen(double magnitude, Digits& digits) {
    constexpr std::uint64_t fifteen_digits_end = 1'000'000'000'000'000;
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int power_of_two = static_cast<int>(bits >> 52) - 1023;
    int scale = 14 - decimal_exponent_estimate(power_of_two);
    if (scale < 0 || scale > largest_exact_power) return false;
    const auto fifteen_at = [&](int at) {
        return static_cast<std::uint64_t>(magnitude * exact_powers[at] + 0.5);
    };
    std::uint64_t candidate = fifteen_at(scale);
    if (candidate >= fifteen_digits_end) {  // the estimate was one short
        if (scale == 0) return false;
        candidate = fifteen_at(--scale);
        if (candidate >= fifteen_digits_end) return false;
    }
    if (static_cast<double>(candidate) / exact_powers[scale] != magnitude) return false;
    // Up to 14 trailing zeros.
    std::uint64_t shortest = candidate;
    int dropped = 0;
    drop_zeros<8>(shortest, dropped);
    drop_zeros<4>(shortest, dropped);
    drop_zeros<2>(shortest, dropped);
    drop_zeros<1>(shortest, dropped);
    digits.count = digit_count(shortest);
    if (shortest < 100'000'000) {
        write_eight_digits(digits.text, static_cast<std::uint32_t>(shortest));
        digits.first = 8 - digits.count;
    } else {
        write_seventeen_digits(digits.text, shortest);
        digits.first = 17 - digits.count;
    }
    digits.exponent = digits.count + dropped - 1 - scale;
    return true;
}

#if defined(__SIZEOF_INT128__)
__extension__ using u128 = unsigned __int128;  // a compiler extension, hence the guard

constexpr auto powers_of_ten = [] {
    std::array<u128, 22> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

// The digit search with exact 128-bit arithmetic, for magnitudes from 2^-13
// to below 2^53, where most quantities lie: the double's rounding interval is
// scaled by a power of ten to 18 or 19 whole digits and exactly, then digits
// are dropped while the interval still holds a shorter number. This is the
// same choice the standard library makes (nearest of the shortest, halves to
// even), made without its tables and without taking its text apart again.
bool digits_exactly(double magnitude, Digits& digits) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const int biased = static_cast<int>(bits >> 52);
    const int binary_exponent = biased - 1075;  // magnitude = mantissa * 2^binary_exponent
    const int power_of_two = binary_exponent + 52;
    if (power_of_two < -13 || binary_exponent > 0) return false;
    const std::uint64_t mantissa = fraction | (std::uint64_t{1} << 52);

    // The interval of decimals that read back as this double, in quarters of
    // its last binary place; its lower side is half as wide at a power of two.
    const std::uint64_t middle = 4 * mantissa;
    const std::uint64_t below = fraction != 0 ? 2 : 1;
    const bool bounds_read_back = mantissa % 2 == 0;  // halfway decimals round to even

    // floor(log10) of the magnitude, or one less.
    const int decimal_exponent = decimal_exponent_estimate(power_of_two);
    const int scale = 17 - decimal_exponent;  // 0 ..= 21
    const int shift = 2 - binary_exponent;    // 2 ..= 67
    const u128 power = powers_of_ten[static_cast<std::size_t>(scale)];
    const u128 scaled_middle =
        scale <= 19 ? u128{middle} * static_cast<std::uint64_t>(power) : u128{middle} * power;
    const u128 scaled_upper = scaled_middle + 2 * power;
    const u128 scaled_lower = scaled_middle - below * power;
    const u128 fraction_mask = (u128{1} << shift) - 1;
    auto value = static_cast<std::uint64_t>(scaled_middle >> shift);
    auto high = static_cast<std::uint64_t>(scaled_upper >> shift);
    auto low = static_cast<std::uint64_t>(scaled_lower >> shift);
    bool value_exact = (scaled_middle & fraction_mask) == 0;
    bool low_exact = bounds_read_back && (scaled_lower & fraction_mask) == 0;
    if (!bounds_read_back && (scaled_upper & fraction_mask) == 0) --high;

    int removed = 0;
    unsigned last_removed = 0;
    // Drops `count` digits; `unit` is 10^count.
    const auto drop = [&](std::uint64_t unit, int count) {
        const std::uint64_t rest = value % unit;
        const std::uint64_t top = unit / 10;
        value_exact = value_exact && last_removed == 0 && rest % top == 0;
        last_removed = static_cast<unsigned>(rest / top);
        low_exact = low_exact && low % unit == 0;
        value /= unit;
        high /= unit;
        low /= unit;
        removed += count;
    };
    while (high / 10000 > low / 10000)
        drop(10000, 4);
    while (high / 10 > low / 10)
        drop(10, 1);
    if (low_exact) {
        while (low % 10 == 0)
            drop(10, 1);
    }
    if (value_exact && last_removed == 5 && value % 2 == 0) last_removed = 4;  // exactly half
    const bool round_up = (value == low && (!bounds_read_back || !low_exact)) || last_removed >= 5;
    const std::uint64_t shortest = value + (round_up ? 1 : 0);

    write_seventeen_digits(digits.text, shortest);
    digits.count = digit_count(shortest);
    digits.first = 17 - digits.count;
    digits.exponent = removed - scale + digits.count - 1;
    while (digits.count > 1 && digits.digits()[digits.count - 1] == '0')
        --digits.count;
    return true;
}
#else
bool digits_exactly(double, Digits&) {
    return false;
}
#endif

}  // namespace

Digits shortest_digits(double magnitude) {
    Digits digits;
    if (digits_within_fifteen(magnitude, digits) || digits_exactly(magnitude, digits))
        return digits;
    return digits_from_library(magnitude);
}

}  // namespace zorv::json
