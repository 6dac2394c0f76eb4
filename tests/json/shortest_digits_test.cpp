#include "json/shortest_digits.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace zorv::json {
namespace {

// The digits and exponent as "d.ddde±x", trailing zeros dropped: the form the
// standard library's shortest scientific output has.
std::string as_scientific(const Digits& d) {
    std::string text(1, d.digits()[0]);
    if (d.count > 1)
        text += '.' + std::string(d.digits() + 1, static_cast<std::size_t>(d.count - 1));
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
    // Any bit pattern, then the range the exact search covers, then short
    // decimals as quantities come out of a drawing.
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
    // Where a decimal exponent begins, a 15-digit rounding may carry into a
    // 16th digit, and the first guess of the exponent may be one short.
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
    // Decimals of 1 to 17 digits at every scale: the first 15 lengths take
    // the short route, the others must fall through to the exact search.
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

}  // namespace
}  // namespace zorv::json
