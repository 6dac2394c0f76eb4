/*
 * Checks calc_wall, which turns one wall row into a concrete volume, steel weights and a status
 * text. The tests start from the same 10 by 3 m wall with 6 m² of openings, change little or
 * nothing in it and compare with figures worked by hand, so altering that wall or the default
 * settings shifts the expected numbers.
 */
#include "engine/walls.hpp"

#include <gtest/gtest.h>

namespace zorv::engine {
namespace {

const model::Settings settings;

model::ConcreteWall wall_10x3() {
    model::ConcreteWall row;
    row.location = "جدار سرداب";
    row.length = 10;
    row.height = 3;
    row.thickness = 0.25;
    row.openings = 6;
    row.vertical = {12, 200};
    row.horizontal = {10, 250};
    return row;
}

TEST(Wall, OpeningsReduceConcreteAndSteel) {
    const auto result = calc_wall(settings, wall_10x3());
    // The 30 m² face less 6 m² of openings leaves 24 m²; times 0.25 m of thickness that is 6 m³.
    EXPECT_DOUBLE_EQ(result.concrete, 6);
    // 51 bars a face on two faces, 3 + 0.6 m each, 80 % of the face remaining
    EXPECT_DOUBLE_EQ(result.vertical, 0.888 * 0.8 * 2 * 51 * 3.6);
    // 13 bars a face, 10 + 2 x 0.4 m each: one stock length
    EXPECT_DOUBLE_EQ(result.horizontal, 0.617 * 0.8 * 2 * 13 * 10.8);
    EXPECT_DOUBLE_EQ(result.steel, result.vertical + result.horizontal);
    EXPECT_DOUBLE_EQ(result.ratio, result.steel / 6);
    EXPECT_EQ(result.check, "✓");
}

TEST(Wall, OneFaceHalvesTheSteel) {
    auto row = wall_10x3();
    const auto two = calc_wall(settings, row);
    row.faces = 1;
    const auto one = calc_wall(settings, row);
    EXPECT_DOUBLE_EQ(one.steel, two.steel / 2);
    EXPECT_DOUBLE_EQ(one.concrete, two.concrete);
}

TEST(Wall, OpeningsAsLargeAsTheFaceLeaveNothing) {
    // 30 equals the face and 45 exceeds it: the quantities must stop at zero, not turn negative,
    // and the ratio must be 0 although there is no concrete to divide by.
    for (double openings : {30.0, 45.0}) {
        auto row = wall_10x3();
        row.openings = openings;
        const auto result = calc_wall(settings, row);
        EXPECT_EQ(result.concrete, 0);
        EXPECT_EQ(result.steel, 0);
        EXPECT_EQ(result.ratio, 0);
    }
}

TEST(Wall, LongBarsAreLapped) {
    auto row = wall_10x3();
    row.length = 20;
    // An absent openings value counts as none, so the steel factor below is 1 and not 0.8.
    row.openings = std::nullopt;
    // 13 bars a face of 20.8 m: two stock lengths and one lap of 0.5 m.
    EXPECT_DOUBLE_EQ(calc_wall(settings, row).horizontal, 0.617 * 1 * 2 * 13 * 21.3);
}

TEST(Wall, StatusOrder) {
    struct Case {
        const char* name;
        void (*change)(model::ConcreteWall&);
        std::string_view expected;
    };
    const Case cases[] = {
        {"complete", [](model::ConcreteWall&) {}, "✓"},
        {"no thickness", [](model::ConcreteWall& r) { r.thickness = std::nullopt; },
         "⚠ أبعاد ناقصة"},
        {"no location", [](model::ConcreteWall& r) { r.location.clear(); }, "⚠ حدد الموقع"},
        {"spacing without diameter",
         [](model::ConcreteWall& r) { r.horizontal.dia = std::nullopt; }, "⚠ قطر بدون تباعد"},
        {"only vertical bars", [](model::ConcreteWall& r) { r.horizontal = {}; }, "⚠ حديد ناقص"},
    };
    // Each case gets a fresh wall, so one change cannot leak into the next status.
    for (const auto& c : cases) {
        auto row = wall_10x3();
        c.change(row);
        EXPECT_EQ(calc_wall(settings, row).check, c.expected) << c.name;
    }
}

TEST(Wall, MissingLocationStillHasQuantities) {
    auto row = wall_10x3();
    row.location.clear();
    EXPECT_DOUBLE_EQ(calc_wall(settings, row).concrete, 6);
}

}  // namespace
}  // namespace zorv::engine
