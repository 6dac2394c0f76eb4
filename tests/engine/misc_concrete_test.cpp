/*
 * Checks calc_misc, which multiplies whichever dimensions are given by the count and picks one
 * status text. Missing dimensions are left out of the product, but with none given the quantity is
 * 0. Steel is the quantity times an estimated ratio.
 */
#include "engine/misc_concrete.hpp"

#include <gtest/gtest.h>

namespace zorv::engine {
namespace {

// Category and grade are filled in because their warnings come before those about dimensions.
model::MiscConcrete misc_item() {
    model::MiscConcrete row;
    row.category = "خرسانة مسلحة أخرى";
    row.grade = "K300";
    row.length = 2;
    row.width = 0.5;
    row.height = 2;
    return row;
}

TEST(Misc, MultipliesTheDimensionsGiven) {
    struct Case {
        const char* name;
        std::optional<double> count, length, width, height;
        double qty;
        std::string_view check;
    };
    // In the second case 2 x 10 x 0.5 = 10, the missing height acting as 1. An unset count also
    // acts as 1, but a count of 0 gives 0.
    const Case cases[] = {
        {"all three", {}, 2, 0.5, 2, 2, "✓"},
        {"two of them", 2, 10, 0.5, {}, 10, "ℹ أقل من 3 أبعاد"},
        {"one of them", {}, {}, {}, 3, 3, "ℹ أقل من 3 أبعاد"},
        {"none", 4, {}, {}, {}, 0, "⚠ أبعاد ناقصة"},
        {"count 0", 0, 2, 0.5, 2, 0, "✓"},
    };
    for (const auto& c : cases) {
        auto row = misc_item();
        row.count = c.count;
        row.length = c.length;
        row.width = c.width;
        row.height = c.height;
        const auto result = calc_misc(row);
        EXPECT_DOUBLE_EQ(result.qty, c.qty) << c.name;
        EXPECT_EQ(result.check, c.check) << c.name;
    }
}

TEST(Misc, SteelFromTheEstimatedRatio) {
    auto row = misc_item();
    EXPECT_EQ(calc_misc(row).steel, 0);
    row.est_ratio = 100;
    EXPECT_DOUBLE_EQ(calc_misc(row).steel, 200);
    // With no dimensions the quantity is 0, so the ratio has nothing to multiply.
    row.length = row.width = row.height = std::nullopt;
    EXPECT_EQ(calc_misc(row).steel, 0);
}

TEST(Misc, CategoryThenGradeThenDimensions) {
    auto row = misc_item();
    row.width = std::nullopt;
    row.grade.clear();
    EXPECT_EQ(calc_misc(row).check, "⚠ حدد الرتبة");
    row.category.clear();
    const auto result = calc_misc(row);
    EXPECT_EQ(result.check, "⚠ حدد التصنيف");
    EXPECT_DOUBLE_EQ(result.qty, 4);  // still counted
}

}  // namespace
}  // namespace zorv::engine
