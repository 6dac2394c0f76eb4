/*
 * Checks calc_stair, which treats a flight as a sloping slab with triangular steps on top. The
 * slope length comes from going and rise and feeds both the concrete and the bars. A row without a
 * rise is a landing: the slope equals the going and the steps vanish. Tests change one flight and
 * read quantities and status.
 */
#include "engine/stairs.hpp"

#include <gtest/gtest.h>

namespace zorv::engine {
namespace {

const model::Settings settings;

model::Stair flight() {
    model::Stair row;
    row.going = 2.7;
    row.rise = 1.6;
    row.width = 1.2;
    row.thickness = 0.15;
    row.main = {12, 150};
    row.dist = {10, 200};
    return row;
}

TEST(Stair, FlightQuantities) {
    const auto result = calc_stair(settings, flight());
    // The root of 2.7² + 1.6², compared exactly; the later expectations reuse it.
    EXPECT_EQ(result.slope_len, 3.1384709652950433);
    // ten steps of 0.27 x 0.16
    EXPECT_DOUBLE_EQ(result.concrete, 1.2 * (2.7 * 0.5 * 1.6 / 10 + 0.15 * 3.1384709652950433));
    // 9 bars across 1.2 m, each the slope plus 2 x 0.48 m
    EXPECT_DOUBLE_EQ(result.main, 0.888 * 9 * (3.1384709652950433 + 0.96));
    // 17 bars along the slope, each 1.2 - 0.05 + 0.2 m, never lapped
    EXPECT_DOUBLE_EQ(result.dist, 0.617 * 1.35 * 17);
    EXPECT_EQ(result.top, 0);
    EXPECT_DOUBLE_EQ(result.steel, result.main + result.dist);
    EXPECT_EQ(result.check, "✓");
}

TEST(Stair, StepsRoundToTheNearestWholeNumber) {
    struct Case {
        std::optional<double> rise;
        double steps;
    };
    // The step count is the rise over 0.16 m, rounded, and at least 1: 1.5 gives 9.375 and so 9,
    // 1.52 gives 9.5 and so 10, 0.05 gives 0.3 and so 1. The minimum keeps the division by the
    // steps from failing on a flat row.
    const Case cases[] = {{1.5, 9}, {1.52, 10}, {1.6, 10}, {0, 1}, {{}, 1}, {0.05, 1}};
    for (const auto& c : cases) {
        auto row = flight();
        row.rise = c.rise;
        const double rise = c.rise.value_or(0);
        const auto result = calc_stair(settings, row);
        // The slope is taken from the result because it changes with the rise; what is under test
        // here is the divisor c.steps.
        EXPECT_DOUBLE_EQ(result.concrete,
                         1.2 * (2.7 * 0.5 * rise / c.steps + 0.15 * result.slope_len))
            << rise;
    }
}

TEST(Stair, LandingIsASlabOfItsGoing) {
    auto row = flight();
    row.rise = std::nullopt;
    row.count = 2;
    const auto result = calc_stair(settings, row);
    // With no rise the slope is the going itself, and the step term is 0.
    EXPECT_EQ(result.slope_len, 2.7);
    EXPECT_DOUBLE_EQ(result.concrete, 2 * 1.2 * 0.15 * 2.7);
    EXPECT_EQ(result.check, "✓");
}

TEST(Stair, MissingGoingGivesNothing) {
    auto row = flight();
    // The rise is still 1.6, yet it must not produce a slope on its own.
    row.going = std::nullopt;
    const auto result = calc_stair(settings, row);
    EXPECT_EQ(result.slope_len, 0);
    EXPECT_EQ(result.concrete, 0);
    EXPECT_EQ(result.steel, 0);
    EXPECT_EQ(result.check, "⚠ أبعاد ناقصة");
}

TEST(Stair, StatusOrder) {
    struct Case {
        const char* name;
        void (*change)(model::Stair&);
        std::string_view expected;
    };
    // Top bars may be absent but not half filled, while main and distribution bars are required. A
    // missing rise is no fault, since it means a landing.
    const Case cases[] = {
        {"complete", [](model::Stair&) {}, "✓"},
        {"no rise", [](model::Stair& r) { r.rise = std::nullopt; }, "✓"},
        {"no width", [](model::Stair& r) { r.width = std::nullopt; }, "⚠ أبعاد ناقصة"},
        {"no thickness", [](model::Stair& r) { r.thickness = std::nullopt; }, "⚠ أبعاد ناقصة"},
        {"top without spacing",
         [](model::Stair& r) {
             r.top = {12, {}};
         },
         "⚠ قطر بدون تباعد"},
        {"no distribution bars", [](model::Stair& r) { r.dist = {}; }, "⚠ حديد ناقص"},
    };
    for (const auto& c : cases) {
        auto row = flight();
        c.change(row);
        EXPECT_EQ(calc_stair(settings, row).check, c.expected) << c.name;
    }
}

}  // namespace
}  // namespace zorv::engine
