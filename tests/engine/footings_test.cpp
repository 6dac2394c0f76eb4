/*
 * Checks the quantities and the status text that calc_footing derives from a footing row. Most
 * tests start from one 2 x 1.5 x 0.6 m row, change a field or two and compare the result; the two
 * about unusual sizes build their own rows. Expected steel is written as weight per metre x number
 * of bars x cut length, so a failure points at one factor. The settings are const and rows are
 * made afresh, so no test depends on another.
 */
#include "engine/footings.hpp"

#include <gtest/gtest.h>

namespace zorv::engine {
namespace {

const model::Settings settings;

// A mesh is {diameter, spacing} in mm, while the dimensions are in metres. The count stays unset,
// which the quantities treat as one footing.
model::Footing footing_2x1_5x0_6() {
    model::Footing row;
    row.length = 2;
    row.width = 1.5;
    row.depth = 0.6;
    row.bot_l = {16, 150};
    row.bot_b = {16, 150};
    row.top_l = {12, 200};
    row.top_b = {12, 200};
    return row;
}

TEST(Footing, WorkedExample) {
    const auto result = calc_footing(settings, footing_2x1_5x0_6());
    // EXPECT_EQ compares doubles exactly, so even a reordered multiplication can fail here;
    // EXPECT_DOUBLE_EQ allows 4 units in the last place. The blinding matches 2.2 x 1.7 x 0.1: 0.1
    // m wider on each side and 0.1 m thick.
    EXPECT_EQ(result.concrete, 1.7999999999999998);
    EXPECT_EQ(result.blinding, 0.37400000000000005);
    // 10 bars of 1.85 + 2 x 0.45 turned up = 2.75 m
    EXPECT_DOUBLE_EQ(result.bot_l, 1.578 * 10 * 2.75);
    // 14 bars of 1.35 + 0.9 = 2.25 m
    EXPECT_DOUBLE_EQ(result.bot_b, 1.578 * 14 * 2.25);
    // top bars end in two legs of 0.2 m
    EXPECT_DOUBLE_EQ(result.top_l, 0.888 * 8 * 2.25);
    // The 1.85 m spread at 200 mm has 9.25 spaces, counted up to 10, so 11 bars; each is 1.35 + 2
    // x 0.2 = 1.75 m.
    EXPECT_DOUBLE_EQ(result.top_b, 0.888 * 11 * 1.75);
    EXPECT_NEAR(result.steel, 126.18, 1e-9);
    EXPECT_DOUBLE_EQ(result.ratio, result.steel / result.concrete);
    EXPECT_EQ(result.check, "✓");
}

TEST(Footing, CountMultipliesEveryQuantity) {
    auto row = footing_2x1_5x0_6();
    const auto single = calc_footing(settings, row);
    row.count = 3;
    const auto triple = calc_footing(settings, row);
    EXPECT_DOUBLE_EQ(triple.concrete, 3 * single.concrete);
    EXPECT_DOUBLE_EQ(triple.blinding, 3 * single.blinding);
    EXPECT_DOUBLE_EQ(triple.steel, 3 * single.steel);

    // A count of 0 is a value, not a missing one: it must not fall back to one footing, and the
    // status stays complete.
    row.count = 0;
    const auto none = calc_footing(settings, row);
    EXPECT_EQ(none.concrete, 0);
    EXPECT_EQ(none.blinding, 0);
    EXPECT_EQ(none.steel, 0);
    EXPECT_EQ(none.check, "✓");
}

TEST(Footing, DiameterMissingFromTheBarTableWeighsNothing) {
    auto row = footing_2x1_5x0_6();
    // The status looks at whether diameter and spacing are filled in, not at the weight, so a
    // diameter with no table entry gives 0 steel and still "✓".
    row.bot_l.dia = row.bot_b.dia = 15;
    row.top_l = row.top_b = {};
    const auto result = calc_footing(settings, row);
    EXPECT_EQ(result.steel, 0);
    EXPECT_EQ(result.check, "✓");
}

TEST(Footing, MissingDimensionGivesNothing) {
    // The list holds pointers to members, so one loop body clears a different dimension of a fresh
    // row each time.
    for (auto missing : {&model::Footing::length, &model::Footing::width, &model::Footing::depth}) {
        auto row = footing_2x1_5x0_6();
        row.*missing = std::nullopt;
        const auto result = calc_footing(settings, row);
        EXPECT_EQ(result.concrete, 0);
        EXPECT_EQ(result.blinding, 0);
        EXPECT_EQ(result.steel, 0);
        EXPECT_EQ(result.check, "⚠ أبعاد ناقصة");
    }
}

TEST(Footing, ZeroDepthHasNoBlindingOrSteelButKeepsTheMeshStatus) {
    auto row = footing_2x1_5x0_6();
    // Zero is a given dimension, unlike nullopt above, so the status goes on to the meshes.
    // Blinding drops to 0 too, although its size does not follow from the depth.
    row.depth = 0;
    const auto result = calc_footing(settings, row);
    EXPECT_EQ(result.concrete, 0);
    EXPECT_EQ(result.blinding, 0);
    EXPECT_EQ(result.steel, 0);
    EXPECT_EQ(result.check, "✓");
}

TEST(Footing, StatusByMeshes) {
    struct Case {
        const char* name;
        model::Mesh bot_l, bot_b, top_l, top_b;
        std::string_view expected;
    };
    const model::Mesh full{16, 150};
    const model::Mesh none{};
    // A half-filled mesh is reported before a missing bottom mesh, as the last case shows with
    // both at once. The top meshes may be left out entirely.
    const Case cases[] = {
        {"no top mesh", full, full, none, none, "✓"},
        {"top diameter without spacing", full, full, full, {12, {}}, "⚠ قطر بدون تباعد"},
        {"spacing without diameter", {{}, 150}, full, none, none, "⚠ قطر بدون تباعد"},
        {"bottom width mesh missing", full, none, none, none, "⚠ الفرش السفلي ناقص"},
        {"no mesh at all", none, none, none, none, "⚠ الفرش السفلي ناقص"},
        {"partial before missing", none, none, {12, {}}, none, "⚠ قطر بدون تباعد"},
    };
    for (const auto& c : cases) {
        auto row = footing_2x1_5x0_6();
        row.bot_l = c.bot_l;
        row.bot_b = c.bot_b;
        row.top_l = c.top_l;
        row.top_b = c.top_b;
        EXPECT_EQ(calc_footing(settings, row).check, c.expected) << c.name;
    }
}

TEST(Footing, IncompleteMeshWeighsNothingWhileOthersKeepTheirWeight) {
    auto row = footing_2x1_5x0_6();
    row.bot_b = {};
    // A diameter without spacing gives no bar count, so this mesh adds 0 rather than spoiling the
    // total.
    row.top_l = {12, {}};
    row.top_b = {};
    const auto result = calc_footing(settings, row);
    EXPECT_DOUBLE_EQ(result.bot_l, 1.578 * 10 * 2.75);
    EXPECT_EQ(result.bot_b, 0);
    EXPECT_EQ(result.top_l, 0);
    EXPECT_DOUBLE_EQ(result.steel, result.bot_l);
}

TEST(Footing, BarLongerThanStockIsLapped) {
    model::Footing row;
    row.length = 13.15;  // bottom bars run 13.0 + 2 x 0.45
    row.width = 1;
    row.depth = 0.6;
    row.bot_l = {16, 200};
    row.bot_b = {16, 200};
    const auto result = calc_footing(settings, row);
    // 0.85 m spread at 200: 6 bars; 13.9 m each is two stock lengths, one lap of 0.8 m.
    EXPECT_DOUBLE_EQ(result.bot_l, 1.578 * 6 * (13.0 + 0.9 + 0.8));
}

TEST(Footing, NarrowerThanTwoCoversHasNoBarsAcross) {
    // 0.1 m wide with 75 mm covers: the spread is -0.05 m.
    model::Footing row;
    row.length = 2;
    row.width = 0.1;
    row.depth = 0.5;
    // The close spacing matters. -0.05 m at 20 mm is -2.5 spaces, which ceil15 rounds away from
    // zero to -3, and one more makes -2 bars: a negative weight unless the spread is checked. At
    // 200 mm the count would be -1 + 1 = 0 and prove nothing.
    row.bot_l = {12, 20};
    row.bot_b = {12, 20};
    const auto result = calc_footing(settings, row);
    EXPECT_EQ(result.bot_l, 0);
    // The other direction still has its bars: 94 across 1.85 m, 0.7 - 0.05 m long.
    EXPECT_DOUBLE_EQ(result.bot_b, 0.888 * 94 * (0.7 - 0.05));
    EXPECT_DOUBLE_EQ(result.steel, result.bot_b);
}

}  // namespace
}  // namespace zorv::engine
