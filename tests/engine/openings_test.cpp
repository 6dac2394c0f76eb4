/*
 * Checks calc_opening, which gives the area of an opening and the concrete and steel of the lintel
 * above it. The area needs both dimensions, the lintel just the width, and the status also wants a
 * floor and a block type. Tests vary one 1.2 x 2.1 m door.
 */
#include "engine/openings.hpp"

#include <gtest/gtest.h>

namespace zorv::engine {
namespace {

const model::Settings settings;

model::Opening door() {
    model::Opening row;
    row.floor = "الأرضي";
    row.block_type = "أسود 20";
    row.width = 1.2;
    row.height = 2.1;
    return row;
}

TEST(Opening, DoorWithLintel) {
    const auto result = calc_opening(settings, door());
    EXPECT_DOUBLE_EQ(result.area, 2.52);
    // The lintel runs 0.2 m past the opening on both sides: 1.2 + 0.4 = 1.6 m.
    EXPECT_DOUBLE_EQ(result.lintel_len, 1.6);
    EXPECT_DOUBLE_EQ(result.concrete, 0.064);
    // four hooked 10 mm bars of 1.6 - 0.05 + 0.2 m
    EXPECT_DOUBLE_EQ(result.long_steel, 4.319);
    // nine closed stirrups of 0.76 m
    EXPECT_DOUBLE_EQ(result.stirrups, 2.7018);
    EXPECT_EQ(result.check, "✓");
}

TEST(Opening, LintelFlag) {
    auto row = door();
    // An unset flag, as in the door above, gives the same lintel as true; only an explicit false
    // removes it.
    row.lintel = true;
    const auto with = calc_opening(settings, row);
    EXPECT_DOUBLE_EQ(with.long_steel, 4.319);

    row.lintel = false;
    row.count = 3;
    const auto without = calc_opening(settings, row);
    EXPECT_DOUBLE_EQ(without.area, 3 * 2.52);
    EXPECT_EQ(without.lintel_len, 0);
    EXPECT_EQ(without.concrete, 0);
    EXPECT_EQ(without.long_steel, 0);
    EXPECT_EQ(without.stirrups, 0);
}

TEST(Opening, LintelWidthFromTheBlockType) {
    auto row = door();
    // The door's own type gives 0.2 m, the same as the default, so a 0.1 m block is needed to show
    // that the type is looked up.
    row.block_type = "أسود 10";
    EXPECT_DOUBLE_EQ(calc_opening(settings, row).concrete, 1.6 * 0.1 * 0.2);
    row.block_type = "حجر";  // not listed: the default wall thickness
    const auto unlisted = calc_opening(settings, row);
    EXPECT_DOUBLE_EQ(unlisted.concrete, 1.6 * 0.2 * 0.2);
    EXPECT_EQ(unlisted.check, "✓");
}

TEST(Opening, MissingHeightKeepsTheLintel) {
    auto row = door();
    row.height = std::nullopt;
    const auto result = calc_opening(settings, row);
    EXPECT_EQ(result.area, 0);
    EXPECT_DOUBLE_EQ(result.lintel_len, 1.6);
    EXPECT_DOUBLE_EQ(result.long_steel, 4.319);
    EXPECT_EQ(result.check, "⚠ أبعاد ناقصة");

    // Without a width there must be no lintel at all, not one made of the 0.4 m of bearings.
    row.width = std::nullopt;
    const auto nothing = calc_opening(settings, row);
    EXPECT_EQ(nothing.lintel_len, 0);
    EXPECT_EQ(nothing.long_steel, 0);
}

TEST(Opening, StatusNeedsFloorAndType) {
    auto row = door();
    row.floor.clear();
    EXPECT_EQ(calc_opening(settings, row).check, "⚠ حدد الدور/النوع");
    row = door();
    row.block_type.clear();
    EXPECT_EQ(calc_opening(settings, row).check, "⚠ حدد الدور/النوع");
}

}  // namespace
}  // namespace zorv::engine
