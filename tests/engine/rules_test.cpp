#include "engine/rules.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace zorv::engine {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(Ceil15, CountsThroughFloatingPointNoise) {
    struct Case {
        double x;
        double expected;
    };
    const Case cases[] = {
        {2.0000000000000004, 2},  // noise of a quotient: not a third bar
        {2.000000000001, 3},      // a real excess counts
        {0, 0},
        {-1.5, -2},  // negative values round away from zero
        {46.00000000000001, 46},
        {0.1 + 0.2, 1},
        {1e-300, 1},  // too small to round: still above 0
        {inf, inf},
        {-inf, -inf},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ceil15(c.x), c.expected) << c.x;
    EXPECT_TRUE(std::isnan(ceil15(nan)));
}

TEST(Round15, KeepsFifteenSignificantDigits) {
    EXPECT_EQ(round15(3.0000000000000004), 3);
    EXPECT_EQ(round15(-3.0000000000000004), -3);
    EXPECT_EQ(round15(9.375), 9.375);
    EXPECT_EQ(round15(123456.78901234567), 123456.789012346);
    // Out of the exponent range the value comes back unchanged.
    EXPECT_EQ(round15(1.2345678901234567e-290), 1.2345678901234567e-290);
    EXPECT_EQ(round15(0.0), 0.0);
}

// The rule as first written: the decimal exponent from the logarithm, the
// scale from pow. Its results are the ones the program must keep.
double round15_by_logarithm(double x) {
    if (!std::isfinite(x) || x == 0) return x;
    const double exponent = std::floor(std::log10(std::fabs(x)));
    if (exponent < -286 || exponent > 314) return x;
    const double scale = std::pow(10.0, 14 - exponent);
    return std::round(x * scale) / scale;
}

void expect_as_by_logarithm(double x) {
    const double expected = round15_by_logarithm(x);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(round15(x)), std::bit_cast<std::uint64_t>(expected))
        << std::bit_cast<std::uint64_t>(x);
}

TEST(Round15, GivesTheLogarithmRulesResultBitForBit) {
    // Around every power of ten, where the logarithm's rounding decides the
    // exponent, and at the ends of the exponent range.
    for (int power = -290; power <= 308; ++power) {
        const double near = std::pow(10.0, power);
        double below = near, above = near;
        for (int step = 0; step < 200; ++step) {
            for (const double x : {below, above, -below, -above, below * 1.5, above * 9.99})
                expect_as_by_logarithm(x);
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, inf);
        }
    }
    // Quantities as the calculators make them, and any double at all.
    std::mt19937_64 random(15);
    std::uniform_real_distribution<double> quantity(0, 5000);
    std::uniform_int_distribution<std::uint64_t> any_bits(0, 0x7FEFFFFFFFFFFFFFULL);
    for (int i = 0; i < 200'000; ++i) {
        const double q = quantity(random);
        for (const double x : {q, q / 7, q * 1000 / 175, -q / 3})
            expect_as_by_logarithm(x);
        expect_as_by_logarithm(std::bit_cast<double>(any_bits(random)));
    }
}

// ceil15 skips the rounding where it cannot change the count: it must still
// count as rounding first does, most of all next to a whole number.
TEST(Ceil15, CountsAsRoundingFirstBitForBit) {
    const auto expect_as_rounding_first = [](double x) {
        const double y = round15_by_logarithm(x);
        const double expected = y >= 0 ? std::ceil(y) : std::floor(y);
        ASSERT_EQ(std::bit_cast<std::uint64_t>(ceil15(x)), std::bit_cast<std::uint64_t>(expected))
            << std::bit_cast<std::uint64_t>(x);
    };
    // Whole numbers of every size and the doubles around them.
    for (double whole = 1; whole < 1e18; whole = whole * 1.37 + 1) {
        for (const double start : {std::floor(whole), std::floor(whole) + 0.5}) {
            double below = start, above = start;
            for (int step = 0; step < 100; ++step) {
                for (const double x : {below, above, -below, -above})
                    expect_as_rounding_first(x);
                below = std::nextafter(below, 0.0);
                above = std::nextafter(above, inf);
            }
        }
    }
    // Whole numbers next to a power of ten, where the logarithm decides the
    // exponent: 999999999999999 rounds up to 10^15.
    for (int power = 1; power <= 17; ++power) {
        const double whole = std::pow(10.0, power);
        for (double step = -3; step <= 3; step += 0.5)
            for (const double x : {whole + step, -(whole + step)})
                expect_as_rounding_first(x);
    }
    EXPECT_EQ(ceil15(999999999999999.0), 1e15);
    std::mt19937_64 random(16);
    std::uniform_real_distribution<double> quantity(0, 5000);
    std::uniform_int_distribution<std::uint64_t> any_bits(0, 0x7FFFFFFFFFFFFFFFULL);
    for (int i = 0; i < 200'000; ++i) {
        const double q = quantity(random);
        for (const double x : {q, q * 1000 / 175, -q / 3, std::round(q) * 1000 / 250})
            expect_as_rounding_first(x);
        expect_as_rounding_first(std::bit_cast<double>(any_bits(random)));
    }
    for (const double x : {0.0, -0.0, 1e-300, -1e-300, 5e-324, 1e15, 1e15 + 0.5, 4503599627370497.0,
                           9007199254740993.0, inf, -inf, nan})
        expect_as_rounding_first(x);
}

TEST(BarsAtSpacing, OneMoreThanTheSpacesCountedUp) {
    EXPECT_EQ(bars_at_spacing(8.05, 175), 47);  // 46.00000000000001 spaces, not 47
    EXPECT_EQ(bars_at_spacing(5, 200), 26);
    EXPECT_EQ(bars_at_spacing(1.35, 150), 10);
    EXPECT_EQ(bars_at_spacing(0, 200), 1);
    EXPECT_EQ(bars_at_spacing(3, 0), inf);
}

TEST(LappedLength, AddsOneLapPerJointOfStockLengths) {
    const model::Settings settings;  // stock 12 m, lap 50 diameters
    EXPECT_DOUBLE_EQ(lapped_length(settings, 10.58, 16), 10.58);
    EXPECT_DOUBLE_EQ(lapped_length(settings, 12, 16), 12);
    EXPECT_DOUBLE_EQ(lapped_length(settings, 13, 16), 13.8);
    EXPECT_DOUBLE_EQ(lapped_length(settings, 15.28, 16), 16.08);
    EXPECT_DOUBLE_EQ(lapped_length(settings, 25, 12), 26.2);
    EXPECT_EQ(lapped_length(settings, 0, 16), 0);

    model::Settings no_stock;
    no_stock.stock = 0;
    EXPECT_EQ(lapped_length(no_stock, 5, 16), inf);
}

TEST(LappedBarsWeight, UsesTheBarTableAndWeighsUnlistedDiametersZero) {
    const model::Settings settings;
    EXPECT_DOUBLE_EQ(lapped_bars_weight(settings, 16, 10, 2.75), 1.578 * 10 * 2.75);
    EXPECT_EQ(lapped_bars_weight(settings, 15, 10, 2.75), 0);
}

TEST(StirrupsOver, DenseEndZonesAtMostHalfTheDistance) {
    struct Case {
        double distance, spacing, dense_spacing, dense_length, expected;
    };
    const Case cases[] = {
        {3, 150, 0, 0, 21},   {3, 150, 100, 0.6, 25},  // 2 x 6 + 12 + 1
        {5, 200, 100, 1, 36},                          // 2 x 10 + 15 + 1
        {3, 150, 100, 0, 21},                          // a dense zone needs both values
        {3, 150, 0, 0.6, 21}, {2, 150, 100, 5, 21},    // zones cut to 1 m each, no middle
    };
    for (const auto& c : cases)
        EXPECT_EQ(stirrups_over(c.distance, c.spacing, c.dense_spacing, c.dense_length), c.expected)
            << c.distance << " " << c.dense_length;
}

TEST(StirrupCutLength, ClosedStirrupPerPairOfLegsAndSingleLegForAnOdd) {
    // Inner section 0.19 x 0.54 with hooks of 0.16 m.
    EXPECT_DOUBLE_EQ(stirrup_cut_length(2, 0.19, 0.54, 0.16), 1.62);
    EXPECT_DOUBLE_EQ(stirrup_cut_length(3, 0.19, 0.54, 0.16), 2.32);
    EXPECT_DOUBLE_EQ(stirrup_cut_length(4, 0.19, 0.54, 0.16), 3.24);
    EXPECT_DOUBLE_EQ(stirrup_cut_length(1, 0.19, 0.54, 0.16), 0.70);
    EXPECT_EQ(stirrup_cut_length(0, 0.19, 0.54, 0.16), 0);
}

TEST(SteelRatio, ZeroWithoutVolume) {
    EXPECT_EQ(steel_ratio(126, 0), 0);
    EXPECT_EQ(steel_ratio(90, 1.8), 50);
    EXPECT_TRUE(std::isnan(steel_ratio(10, nan)));
}

TEST(BarSets, CompleteAndPartial) {
    EXPECT_TRUE(is_complete(model::Mesh{12, 200}));
    EXPECT_FALSE(is_complete(model::Mesh{12, {}}));
    EXPECT_TRUE(is_partial(model::Mesh{12, {}}));
    EXPECT_TRUE(is_partial(model::Mesh{{}, 200}));
    EXPECT_FALSE(is_partial(model::Mesh{}));
    EXPECT_FALSE(is_partial(model::Mesh{12, 200}));

    EXPECT_FALSE(is_partial(model::ExtraBars{}));
    EXPECT_TRUE(is_partial(model::ExtraBars{2, {}, {}}));
    EXPECT_TRUE(is_partial(model::ExtraBars{2, 16, {}}));
    EXPECT_FALSE(is_partial(model::ExtraBars{2, 16, 3}));
    EXPECT_TRUE(is_complete(model::ExtraBars{2, 16, 3}));

    EXPECT_TRUE(is_complete(model::Stirrup{8, 200, {}}));  // legs have a default
    EXPECT_TRUE(is_partial(model::Stirrup{8, {}, 2}));
}

}  // namespace
}  // namespace zorv::engine
