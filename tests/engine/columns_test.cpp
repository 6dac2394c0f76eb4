/*
 * Checks the concrete, main bars, ties and status text of a single column row. The tests start
 * from one complete rectangular column, change a field or two and compare with figures worked out
 * by hand. They cover the fallbacks for missing values, the round shape, extra ties, closer tie
 * spacing near the ends, and bars that reach into the footing.
 */
#include "engine/columns.hpp"

#include <gtest/gtest.h>

#include <numbers>

namespace zorv::engine {
namespace {

const model::Settings settings;

// A change to these values shifts the expected numbers in nearly every test below, since most of
// them start from this row.
model::Column column_0_3x0_5() {
    model::Column row;
    row.floor = "الأرضي";
    row.count = 4;
    row.width = 0.3;
    row.length = 0.5;
    row.height = 3;
    row.main1 = {6, 16};
    row.main2 = {4, 12};
    row.tie_dia = 10;
    row.tie_spacing = 150;
    return row;
}

TEST(Column, RectangularQuantities) {
    const auto result = calc_column(settings, column_0_3x0_5());
    // 4 columns x 0.3 x 0.5 x 3 = 1.8.
    EXPECT_DOUBLE_EQ(result.concrete, 1.8);
    // Each bar runs the height plus a splice lap of 50 diameters.
    EXPECT_DOUBLE_EQ(result.main1, 1.578 * 24 * 3.8);
    EXPECT_DOUBLE_EQ(result.main2, 0.888 * 16 * 3.6);
    // The count is for one column: 3 / 0.15 + 1 = 21. The number of columns enters later, as the
    // factor 4 in the weight of the ties.
    EXPECT_EQ(result.tie_count, 21);
    // Each side loses 0.08 and the tie gains 0.2 in total: 2 x (0.22 + 0.42) + 0.2 = 1.48. The
    // long literal is that sum's exact double, because EXPECT_EQ allows no rounding difference.
    EXPECT_EQ(result.tie_len, 1.4799999999999998);
    EXPECT_DOUBLE_EQ(result.ties, 4 * 21 * 1.48 * 0.617);
    EXPECT_DOUBLE_EQ(result.steel, result.main1 + result.main2 + result.ties);
    EXPECT_DOUBLE_EQ(result.ratio, result.steel / result.concrete);
    EXPECT_EQ(result.check, "✓");
}

TEST(Column, MissingLengthTakesTheWidth) {
    auto row = column_0_3x0_5();
    row.width = 0.4;
    row.length = std::nullopt;
    row.count = 1;
    const auto result = calc_column(settings, row);
    EXPECT_DOUBLE_EQ(result.concrete, 0.4 * 0.4 * 3);
    // The missing side becomes 0.4, so the tie has four sides of 0.4 - 0.08 = 0.32.
    EXPECT_DOUBLE_EQ(result.tie_len, 4 * 0.32 + 0.2);
    EXPECT_EQ(result.check, "✓");
}

TEST(Column, CircularUsesTheWidthAsDiameter) {
    auto row = column_0_3x0_5();
    row.shape = "دائري";
    row.width = 0.5;
    row.length = 2;  // ignored
    // An unset count works as one column, so the volume below has no count factor.
    row.count = std::nullopt;
    const auto result = calc_column(settings, row);
    EXPECT_DOUBLE_EQ(result.concrete, std::numbers::pi * 0.5 * 0.5 * 0.25 * 3);
    EXPECT_DOUBLE_EQ(result.tie_len, (0.5 - 0.08) * std::numbers::pi + 0.2);
}

TEST(Column, AuxiliaryTiesCrossTheLargerSide) {
    auto row = column_0_3x0_5();
    row.helper_ties = 1;
    // One extra tie adds the larger side less 0.08, plus 0.2: 0.42 + 0.2 = 0.62. The smaller side
    // would have given 0.42.
    EXPECT_DOUBLE_EQ(calc_column(settings, row).tie_len, 1.48 + 0.62);
    row.helper_ties = 2;
    EXPECT_DOUBLE_EQ(calc_column(settings, row).tie_len, 1.48 + 2 * 0.62);
}

TEST(Column, DenseZones) {
    struct Case {
        std::optional<double> dense_spacing, dense_length;
        double expected;
    };
    const Case cases[] = {
        {{}, {}, 21},
        {100, 0.6, 25},  // 2 x 6 + 12 + 1
        {100, 2, 31},    // each zone cut to 1.5 m: 2 x 15 + 0 + 1
        {100, {}, 21},
    };
    for (const auto& c : cases) {
        auto row = column_0_3x0_5();
        row.dense_spacing = c.dense_spacing;
        row.dense_length = c.dense_length;
        EXPECT_EQ(calc_column(settings, row).tie_count, c.expected);
    }
}

TEST(Column, NeckBarsAnchorIntoTheFooting) {
    auto row = column_0_3x0_5();
    row.floor = "رقاب الأعمدة";
    const auto result = calc_column(settings, row);
    // Neck bars gain 40 diameters on top of the lap: 0.64 m for 16 mm bars and 0.48 m for 12 mm
    // bars.
    EXPECT_DOUBLE_EQ(result.main1, 1.578 * 24 * (3.8 + 0.64));
    EXPECT_DOUBLE_EQ(result.main2, 0.888 * 16 * (3.6 + 0.48));

    row.floor = "رقاب الأعمدة ";  // not the neck floor
    EXPECT_DOUBLE_EQ(calc_column(settings, row).main1, 1.578 * 24 * 3.8);
}

TEST(Column, TiesNeedTheWidth) {
    // Without a width a tie has no size: no negative lengths.
    auto row = column_0_3x0_5();
    row.width = std::nullopt;
    const auto result = calc_column(settings, row);
    EXPECT_EQ(result.concrete, 0);
    EXPECT_EQ(result.tie_count, 0);
    EXPECT_EQ(result.tie_len, 0);
    EXPECT_EQ(result.ties, 0);
    // Main bars depend on the count and height, not on the width, so they keep their weight while
    // concrete and ties drop to 0.
    EXPECT_GT(result.main1, 0);
    EXPECT_EQ(result.check, "⚠ أبعاد ناقصة");
}

TEST(Column, StatusOrder) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers. Each one
        // changes a fresh copy of the complete row, so cases do not affect one another.
        void (*change)(model::Column&);
        std::string_view expected;
    };
    // A group left wholly empty differs from one filled in halfway. An empty second bar group is
    // fine, but one with a count and no diameter is reported as incomplete steel data. Likewise,
    // ties without spacing are incomplete, while clearing both tie fields counts as having no
    // ties.
    const Case cases[] = {
        {"complete", [](model::Column&) {}, "✓"},
        {"no second group", [](model::Column& r) { r.main2 = {}; }, "✓"},
        {"no length", [](model::Column& r) { r.length = std::nullopt; }, "✓"},
        {"no height", [](model::Column& r) { r.height = std::nullopt; }, "⚠ أبعاد ناقصة"},
        {"no floor", [](model::Column& r) { r.floor.clear(); }, "⚠ حدد الدور"},
        {"main2 without diameter", [](model::Column& r) { r.main2.dia = std::nullopt; },
         "⚠ بيانات حديد ناقصة"},
        {"tie without spacing", [](model::Column& r) { r.tie_spacing = std::nullopt; },
         "⚠ بيانات حديد ناقصة"},
        {"dense spacing alone", [](model::Column& r) { r.dense_spacing = 100; },
         "⚠ أدخل التباعد المكثف وطوله معاً"},
        {"dense length alone", [](model::Column& r) { r.dense_length = 0.6; },
         "⚠ أدخل التباعد المكثف وطوله معاً"},
        {"no main bars", [](model::Column& r) { r.main1 = {}; }, "⚠ بدون رئيسي/كانات"},
        {"no ties", [](model::Column& r) { r.tie_dia = r.tie_spacing = std::nullopt; },
         "⚠ بدون رئيسي/كانات"},
    };
    for (const auto& c : cases) {
        auto row = column_0_3x0_5();
        c.change(row);
        EXPECT_EQ(calc_column(settings, row).check, c.expected) << c.name;
    }
}

TEST(Column, EmptyFloorStillHasQuantities) {
    auto row = column_0_3x0_5();
    // The floor matters for the status, not for the quantities, so the concrete is still 1.8.
    row.floor.clear();
    const auto result = calc_column(settings, row);
    EXPECT_DOUBLE_EQ(result.concrete, 1.8);
    EXPECT_GT(result.ties, 0);
}

}  // namespace
}  // namespace zorv::engine
