#include "json/shortest_digits.hpp"

#include <array>
#include <bit>
#include <cstdint>
#include <utility>

#include "json/exact_powers.hpp"

namespace zorv::json {
namespace {

// floor(log10(2^e)), exact for every binary exponent a double has.
constexpr int floor_log10_pow2(int e) {
    return (e * 315653) >> 20;
}

// floor(log10(3/4 * 2^e)), for the same exponents.
constexpr int floor_log10_three_quarters_pow2(int e) {
    return (e * 315653 - 131007) >> 20;
}

// floor(log2(10^e)), exact for every power in the table below.
constexpr int floor_log2_pow10(int e) {
    return (e * 1741647) >> 19;
}

// The powers of ten any double needs below.
constexpr int smallest_scale = -292;
constexpr int largest_scale = 326;

constexpr std::size_t scale_index(int p) {
    return static_cast<std::size_t>(p - smallest_scale);
}

// 10^p as 128 bits with the top one set, rounded up: ceil(10^p *
// 2^(127 - floor_log2_pow10(p))), exact where 10^p fits. Worked out at compile
// time in plain long arithmetic, so the table is right by construction.
constexpr auto scales = [] {
    constexpr std::size_t limbs = 44;  // 1,408 bits: more than 10^326 needs
    using Long = std::array<std::uint32_t, limbs>;
    // floor(value / 2^shift), a negative shift multiplying, and whether bits
    // were cut off; the floor must fit 128 bits.
    const auto top_bits = [](const Long& value, int shift) {
        u128 result = 0;
        bool cut = false;
        for (std::size_t i = 0; i < limbs; ++i) {
            const int at = 32 * static_cast<int>(i) - shift;
            if (value[i] == 0) continue;
            if (at <= -32) {
                cut = true;
            } else if (at >= 0) {
                result |= u128{value[i]} << at;
            } else {
                result |= u128{value[i] >> -at};
                cut = cut || (value[i] & ((std::uint32_t{1} << -at) - 1)) != 0;
            }
        }
        return std::pair{result, cut};
    };
    std::array<u128, largest_scale - smallest_scale + 1> table{};
    // 10^p for p >= 0, by multiplying by ten.
    Long power{};
    power[0] = 1;
    for (int p = 0; p <= largest_scale; ++p) {
        const auto [top, cut] = top_bits(power, floor_log2_pow10(p) - 127);
        table[scale_index(p)] = top + (cut ? 1 : 0);
        std::uint64_t carry = 0;
        for (auto& limb : power) {
            const std::uint64_t product = std::uint64_t{limb} * 10 + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
    }
    // 2^1407 / 10^-p for p < 0, by dividing by ten; floors of floors are
    // floors, and none of these is whole.
    constexpr int numerator_bits = 32 * static_cast<int>(limbs) - 1;
    Long quotient{};
    quotient[limbs - 1] = std::uint32_t{1} << 31;
    for (int p = -1; p >= smallest_scale; --p) {
        std::uint64_t remainder = 0;
        for (std::size_t i = limbs; i-- > 0;) {
            const std::uint64_t current = remainder << 32 | quotient[i];
            quotient[i] = static_cast<std::uint32_t>(current / 10);
            remainder = current % 10;
        }
        const int shift = numerator_bits - (127 - floor_log2_pow10(p));
        table[scale_index(p)] = top_bits(quotient, shift).first + 1;
    }
    return table;
}();

std::uint64_t high(u128 value) {
    return static_cast<std::uint64_t>(value >> 64);
}

std::uint64_t low(u128 value) {
    return static_cast<std::uint64_t>(value);
}

// value * scale / 2^128: its whole part, and whether its first 64 fraction
// bits are all zero. For every value formed below, the scale's rounding is too
// small to change either from the exact product's.
struct Product {
    std::uint64_t whole;
    bool is_whole;
};

Product scaled(u128 scale, std::uint64_t value) {
    const u128 upper = u128{high(scale)} * value;
    const u128 sum = upper + high(u128{low(scale)} * value);
    return {high(sum), low(sum) == 0};
}

// Whether floor(value * scale / 2^(128 - shift)) is odd, and whether that
// product is whole: the low 128 bits of value * scale are enough for both.
struct Parity {
    bool odd;
    bool is_whole;
};

Parity scaled_parity(u128 scale, std::uint64_t value, int shift) {
    const std::uint64_t middle = high(scale) * value + high(u128{low(scale)} * value);
    const std::uint64_t bottom = low(scale) * value;
    return {((middle >> (64 - shift)) & 1) != 0,
            ((middle << shift) | (bottom >> (64 - shift))) == 0};
}

// One of two values by a condition that follows no pattern: picked by a
// mask, which a compiler does not turn back into a branch.
std::uint64_t pick(bool condition, std::uint64_t if_true, std::uint64_t if_false) {
    return if_false ^ ((if_true ^ if_false) & (std::uint64_t{0} - condition));
}

int digit_count(std::uint64_t value) {
    // bit width * log10(2) is the count or one more.
    const auto estimate = static_cast<std::size_t>((std::bit_width(value) * 1233) >> 12);
    return static_cast<int>(estimate) + (value >= whole_powers_of_ten[estimate] ? 1 : 0);
}

// `value` * 10^`power`, 0 < `value` < 10^17, as seventeen places.
Decimal seventeen_places(std::uint64_t value, int power) {
    const int length = digit_count(value);
    return {value * whole_powers_of_ten[static_cast<std::size_t>(17 - length)], power + length - 1};
}

// At a power of two the double below is half as far as the one above. The
// interval, scaled by 10^-k so it is 4/3 to 40/3 wide, holds at most one
// multiple of ten (then the shorter form) or else the whole number nearest the
// double. c = 2^52 is even, so both bounds read back.
Decimal decimal_at_power_of_two(int e) {
    const int k = floor_log10_three_quarters_pow2(e);
    const std::uint64_t scale = high(scales[scale_index(-k)]);
    const int shift = 11 - (e + floor_log2_pow10(-k));
    // The bounds (2^52 - 1/4) and (2^52 + 1/2) times 2^e * 10^-k.
    std::uint64_t lower = (scale - (scale >> 54)) >> shift;
    const std::uint64_t upper = (scale + (scale >> 53)) >> shift;
    // Only for these exponents is the lower bound whole; otherwise the first
    // whole number in the interval is one up.
    if (e < 2 || e > 3) ++lower;
    const std::uint64_t tens = upper / 10;
    if (tens * 10 >= lower) return seventeen_places(tens, k + 1);
    // The double itself, rounded half up; at e = -77 it is exactly halfway and
    // goes to even instead.
    std::uint64_t nearest = ((scale >> (shift - 1)) + 1) / 2;
    if (e == -77 && nearest % 2 != 0) {
        --nearest;
    } else if (nearest < lower) {
        ++nearest;
    }
    return seventeen_places(nearest, k);
}

Decimal settle_close_cases(double magnitude);

// The double is c * 2^e. Decimals that read back to it lie in an interval of
// width 2^e around it, bounds included when c is even (a reader rounds
// halfway to even). Scaled by 10^-k, chosen so the width is 100 to 1,000, the
// interval holds at most one multiple of 1,000, which is then the shortest
// form; otherwise the multiple of 100 nearest the double is. One
// multiplication by a 128-bit power of ten scales the upper bound; a second,
// cheaper one settles the rare cases its whole part leaves open. Those are
// left to a call of their own (`settles` set), so that the common one keeps
// no values for them.
template <bool settles>
Decimal decimal_of(double magnitude) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const int biased = static_cast<int>(bits >> 52);
    if (fraction == 0 && biased > 1) return decimal_at_power_of_two(biased - 1075);
    const std::uint64_t c = biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
    const int e = biased == 0 ? -1074 : biased - 1075;
    const bool bounds_in = c % 2 == 0;

    const int k = floor_log10_pow2(e) - 2;
    const u128 scale = scales[scale_index(-k)];
    const int shift = e + floor_log2_pow10(-k);  // 6 ..= 9
    const std::uint64_t width = high(scale) >> (63 - shift);
    const std::uint64_t two_c = 2 * c;
    const Product upper = scaled(scale, (two_c | 1) << shift);

    // The multiple of 1,000 in the interval, if any, and the multiple of 100
    // nearest the double (about upper - width / 2), worked out side by side:
    // which one wins follows no pattern in a reply's numbers, so it is picked
    // at the end rather than branched on. Only when the estimate lands on a
    // whole hundred, or the lower bound on a multiple of 1,000, can the
    // fractions left out of the whole part change the answer.
    const std::uint64_t thousands = upper.whole / 1000;
    // Past upper - width, within the interval, exactly when this is less.
    const std::uint64_t thousands_below = (upper.whole - width) / 1000;
    const std::uint64_t nearest = upper.whole - width / 2 + 50;
    std::uint64_t hundreds = nearest / 100;
    bool thousands_in = thousands_below < thousands;
    if constexpr (!settles) {
        if (upper.is_whole || (upper.whole - width) % 1000 == 0 || nearest % 100 == 0) [[unlikely]]
            return settle_close_cases(magnitude);
    } else {
        if (upper.is_whole && !bounds_in && upper.whole % 1000 == 0) {
            thousands_in = false;  // the upper bound itself, which does not read back
        }
        if ((upper.whole - width) % 1000 == 0) {
            // Inside exactly when the lower bound's fraction is past the upper's.
            const Parity lower = scaled_parity(scale, two_c - 1, shift);
            thousands_in = lower.odd || (lower.is_whole && bounds_in);
        }
        if (nearest % 100 == 0) {
            const bool estimate_odd = ((nearest ^ 50) & 1) != 0;
            const Parity middle = scaled_parity(scale, two_c, shift);
            if (middle.odd != estimate_odd || (middle.is_whole && hundreds % 2 != 0)) --hundreds;
        }
    }
    // Thousands as tens: a place more, zero.
    if (biased == 0) return seventeen_places(pick(thousands_in, thousands * 10, hundreds), k + 2);
    // Above 2^52, c puts the interval's scaled bounds between 4.5 * 10^17 and
    // 9.1 * 10^18: thousands has fifteen or sixteen places, hundreds sixteen
    // or seventeen. Both are widened to seventeen before the choice.
    const std::uint64_t short_thousands = thousands < whole_powers_of_ten[15] ? 1 : 0;
    const std::uint64_t short_hundreds = hundreds < whole_powers_of_ten[16] ? 1 : 0;
    const std::uint64_t widened = pick(thousands_in, short_thousands, short_hundreds);
    return {pick(thousands_in, thousands * (10 + 90 * short_thousands),
                 hundreds * (1 + 9 * short_hundreds)),
            k + 18 - static_cast<int>(widened)};
}

// Out of line: inlined, its values would crowd the common call's registers.
[[gnu::noinline]] Decimal settle_close_cases(double magnitude) {
    return decimal_of<true>(magnitude);
}

}  // namespace

Decimal shortest_decimal(double magnitude) {
    return decimal_of<false>(magnitude);
}

}  // namespace zorv::json
