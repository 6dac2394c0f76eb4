#include "json/shortest_digits.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace zorv::json {
namespace {

// The digits and exponent as "d.ddde±x", trailing zeros dropped: the form the
// standard library's shortest scientific output has.
std::string as_scientific(const Digits& d) {
    char places[17];
    d.write(places);
    std::string text(1, places[0]);
    if (d.count > 1) text += '.' + std::string(places + 1, static_cast<std::size_t>(d.count - 1));
    char exponent[8];
    const auto end = std::to_chars(exponent, exponent + sizeof exponent, std::abs(d.exponent)).ptr;
    text += d.exponent < 0 ? "e-" : "e+";
    if (std::abs(d.exponent) < 10) text += '0';
    return text + std::string(exponent, end);
}

std::string library_form(double value) {
    char buffer[40];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    return {buffer, end};
}

void expect_as_library(double value) {
    ASSERT_EQ(as_scientific(shortest_digits(value)), library_form(value))
        << std::bit_cast<std::uint64_t>(value);
}

TEST(ShortestDigits, AgreesWithTheLibraryOnChosenValues) {
    const double values[] = {0.3,
                             0.1 + 0.2,
                             1.0 / 3,
                             2.0 / 3,
                             184.7544,
                             1161.4401858304295,
                             1196.2833914053424,
                             0.374,
                             126.18,
                             1.8,
                             5e-324,
                             1e-4,
                             1.2207031250000000e-4,
                             1.220703125e-4 * (1 - 1e-16),
                             9007199254740991.0,
                             9007199254740992.0,
                             4503599627370496.5,
                             1e15 + 0.5,
                             1e16,
                             1e23,
                             1.7976931348623157e308,
                             2.2250738585072014e-308,
                             123456789012345.6,
                             0.5,
                             0.25,
                             0.125,
                             9.5,
                             0.95,
                             5e-5,
                             0.00015,
                             7.0e-4,
                             1 - 1e-16,
                             std::nextafter(1.0, 0.0),
                             std::nextafter(1.0, 2.0),
                             std::nextafter(10.0, 0.0),
                             std::nextafter(1e16, 0.0)};
    for (const double value : values)
        expect_as_library(value);
}

TEST(ShortestDigits, AgreesWithTheLibraryOnEveryPowerOfTwoAndItsNeighbours) {
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        const double power = std::ldexp(1.0, exponent);
        expect_as_library(power);
        expect_as_library(std::nextafter(power, 0.0) > 0 ? std::nextafter(power, 0.0) : power);
        if (std::isfinite(std::nextafter(power, INFINITY)))
            expect_as_library(std::nextafter(power, INFINITY));
    }
}

TEST(ShortestDigits, AgreesWithTheLibraryOnRandomDoubles) {
    std::mt19937_64 random(20261217);
    // Any bit pattern, then magnitudes where quantities lie, then short
    // decimals as they come out of a drawing.
    std::uniform_int_distribution<std::uint64_t> any_bits(1, 0x7FEFFFFFFFFFFFFFULL);
    std::uniform_real_distribution<double> exponent(-13.0, 53.0);
    std::uniform_int_distribution<std::int64_t> thousandths(1, 100'000'000);
    for (int i = 0; i < 300'000; ++i) {
        expect_as_library(std::bit_cast<double>(any_bits(random)));
        expect_as_library(std::exp2(exponent(random)));
        expect_as_library(static_cast<double>(thousandths(random)) / 1000);
        expect_as_library(static_cast<double>(thousandths(random)) * 0.05 * 1.07);
    }
}

TEST(ShortestDigits, AgreesWithTheLibraryAroundEveryPowerOfTen) {
    // Where a decimal exponent begins, the digit count changes and a rounding
    // may carry into one more digit: 15-, 16- and 17-digit carries.
    for (int exponent = -12; exponent <= 18; ++exponent) {
        const double power = std::pow(10.0, exponent);
        double below = power, above = power;
        for (int step = 0; step < 40; ++step) {
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, INFINITY);
            expect_as_library(below);
            expect_as_library(above);
        }
        expect_as_library(power);
        expect_as_library(999'999'999'999'999.0 * std::pow(10.0, exponent - 15));
        expect_as_library(9'999'999'999'999'999.0 * std::pow(10.0, exponent - 16));
        expect_as_library(100'000'000'000'001.0 * std::pow(10.0, exponent - 14));
    }
}

TEST(ShortestDigits, AgreesWithTheLibraryOnDecimalsOfEveryLength) {
    // Decimals of 1 to 17 digits at every scale: the shorter form (a multiple
    // of 1,000 after scaling) and the nearest-hundred form both get used.
    std::mt19937_64 random(20261218);
    for (int length = 1; length <= 17; ++length) {
        std::uniform_int_distribution<std::uint64_t> digits(
            1, static_cast<std::uint64_t>(std::pow(10.0, length)) - 1);
        for (int scale = 0; scale <= 22; ++scale) {
            for (int i = 0; i < 2000; ++i) {
                const auto value = static_cast<double>(digits(random));
                expect_as_library(value / std::pow(10.0, scale));
                expect_as_library(value * std::pow(10.0, -scale));
            }
        }
    }
}

TEST(ShortestDigits, AgreesWithTheLibraryAtEveryBinaryExponent) {
    // Every power of ten in the table is used by some exponent; the lowest
    // and highest mantissas are next to a power of two, where the interval
    // changes shape.
    std::mt19937_64 random(20261219);
    constexpr std::uint64_t fraction_mask = (std::uint64_t{1} << 52) - 1;
    for (std::uint64_t biased = 0; biased <= 2046; ++biased) {
        for (const std::uint64_t fraction : {std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{3},
                                             fraction_mask, fraction_mask - 1}) {
            expect_as_library(std::bit_cast<double>(biased << 52 | fraction));
        }
        for (int i = 0; i < 200; ++i)
            expect_as_library(std::bit_cast<double>(biased << 52 | (random() & fraction_mask)));
    }
}

TEST(ShortestDigits, AgreesWithTheLibraryOnSubnormalsAndExtremes) {
    // The smallest subnormals have one or two digits; the largest subnormal
    // and the smallest normal share a spacing; the largest double has the
    // last power of ten.
    for (std::uint64_t bits = 1; bits <= 20'000; ++bits)
        expect_as_library(std::bit_cast<double>(bits));
    const double edges[] = {std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::min(), std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::epsilon()};
    for (const double edge : edges) {
        double below = edge, above = edge;
        for (int step = 0; step < 1000; ++step) {
            expect_as_library(below);
            if (std::isfinite(above)) expect_as_library(above);
            below = std::nextafter(below, 0.0) > 0 ? std::nextafter(below, 0.0) : below;
            above = std::nextafter(above, INFINITY);
        }
    }
}

TEST(ShortestDigits, AgreesWithTheLibraryHalfwayBetweenTwoShortForms) {
    // Whole numbers from 2^53 to 2^54 step by two and end in .5 steps below
    // 2^53: ties between the two nearest short forms go to the even one.
    for (std::uint64_t whole = 0; whole < 2000; ++whole) {
        expect_as_library(static_cast<double>((std::uint64_t{1} << 53) + 2 * whole));
        expect_as_library(static_cast<double>((std::uint64_t{1} << 52) + whole) + 0.5);
        expect_as_library(static_cast<double>((std::uint64_t{1} << 54) + 4 * whole));
    }
    for (int exponent = -20; exponent <= 20; ++exponent)
        for (std::uint64_t digits = 5; digits < 1'000'000'000'000'000'000; digits *= 10)
            expect_as_library(static_cast<double>(digits) * std::pow(10.0, exponent));
}

}  // namespace
}  // namespace zorv::json
