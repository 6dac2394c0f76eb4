#pragma once
// The shortest decimal digits that read back to a given double, the digits
// every number in our JSON is written with. Among several of the same length
// the one nearest the double wins, halves to even.
#include <bit>
#include <cstdint>
#include <cstring>

namespace zorv::json {

__extension__ using u128 = unsigned __int128;  // a compiler extension, hence the marker

// Seventeen decimal places, the first not zero: the shortest digits, then
// zeros. Always seventeen, so that their characters lie at fixed places.
struct Decimal {
    std::uint64_t places = 0;  // 10^16 <= places < 10^17
    int exponent = 0;          // decimal exponent of the first place
};

// `magnitude` is finite and above zero.
Decimal shortest_decimal(double magnitude);

// The digits of two numbers below 10^4, one in each half of `halves`, as
// values 0 to 9, one a byte, the first in the lowest byte (memory order on a
// little-endian machine): split into hundreds and then single digits in all
// lanes at once. Each quotient is a multiplication that is exact in this
// range, and one more multiplication puts quotient and remainder side by
// side: (x << s) - q * ((d << s) - 1) is q, with x - d * q above it.
inline std::uint64_t eight_digit_values(std::uint64_t halves) {
    const std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000'007F'0000'007F;
    const std::uint64_t quarters = (halves << 16) - hundreds * ((100 << 16) - 1);
    const std::uint64_t tens = ((quarters * 103) >> 10) & 0x000F'000F'000F'000F;
    return (quarters << 8) - tens * ((10 << 8) - 1);
}

// A decimal's places as characters, held in registers: the writers store
// them in a few fixed-size moves and never read them back.
struct Digits {
    char first = '0';
    std::uint64_t middle = 0;  // places two to nine, in memory order
    std::uint64_t last = 0;    // places ten to seventeen
    int count = 0;             // digits up to the last that is not zero
    int exponent = 0;          // decimal exponent of the first digit

    // Writes the seventeen places at `at` and answers their end.
    char* write(char* at) const {
        *at = first;
        std::memcpy(at + 1, &middle, 8);
        std::memcpy(at + 9, &last, 8);
        return at + 17;
    }
};

inline Digits digits_of(Decimal decimal) {
    static_assert(std::endian::native == std::endian::little);
    constexpr std::uint64_t character_zeros = 0x3030'3030'3030'3030;
    // The places after the first in four groups of four, all split from the
    // whole at once rather than one after another: the digits are the end of
    // a long chain of dependent steps.
    const std::uint64_t n = decimal.places;
    const std::uint64_t over_4 = n / 10'000;
    const std::uint64_t over_8 = n / 100'000'000;
    const std::uint64_t over_12 = n / 1'000'000'000'000;
    const std::uint64_t first = n / 10'000'000'000'000'000;
    const std::uint64_t middle =
        eight_digit_values((over_12 - 10'000 * first) | (over_8 - 10'000 * over_12) << 32);
    const std::uint64_t last =
        eight_digit_values((over_4 - 10'000 * over_8) | (n - 10'000 * over_4) << 32);
    // Zero digits at the end of eight are zero bytes at the top: seven at
    // most when the lowest bit is set, the eighth added when all are zero.
    // Summed with a mask rather than chosen by a branch, as short and long
    // digits come in no order.
    const auto zeros_at_end = [](std::uint64_t values) {
        return std::countl_zero(values | 1) / 8 + (values == 0 ? 1 : 0);
    };
    const int trailing = zeros_at_end(last) + (zeros_at_end(middle) & -(last == 0 ? 1 : 0));
    return {.first = static_cast<char>('0' + first),
            .middle = middle + character_zeros,
            .last = last + character_zeros,
            .count = 17 - trailing,
            .exponent = decimal.exponent};
}

inline Digits shortest_digits(double magnitude) {
    return digits_of(shortest_decimal(magnitude));
}

}  // namespace zorv::json
