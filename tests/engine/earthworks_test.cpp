/*
 * Checks the path from excavation rows to backfill volume and truckloads. Each row gives a volume
 * and a status; the rows are then summed, with soil replacement kept apart, the chosen buried
 * volumes and manual amounts are deducted, and the remainder is converted to truckloads. The
 * helpers dig and deduct_nothing let a test set the dug volume and switch off the default
 * deductions.
 */
#include "engine/earthworks.hpp"

#include <gtest/gtest.h>

namespace zorv::engine {
namespace {

const model::Settings settings;

// The other sides are 1 and the count is unset, so the row's volume is the number passed in.
model::Excavation dig(std::string kind, double volume) {
    model::Excavation row;
    row.kind = std::move(kind);
    row.length = volume;
    row.width = 1;
    row.depth = 1;
    return row;
}

// Clears the flags that are on by default. Those for raft, slab on soil and plain concrete start
// off, so they need no line here.
model::Backfill deduct_nothing() {
    model::Backfill backfill;
    backfill.deduct_blinding = backfill.deduct_footings = backfill.deduct_tie_beams = false;
    backfill.deduct_necks = backfill.deduct_basement_walls = backfill.deduct_manual = false;
    return backfill;
}

TEST(Excavation, RowVolumeAndStatus) {
    struct Case {
        const char* name;
        model::Excavation row;
        double qty;
        std::string_view check;
    };
    const Case cases[] = {
        {"count null", {"", "حفر عام", {}, 10, 2, 1.5}, 30, "✓"},
        {"count 2", {"", "حفر قواعد", 2, 10, 2, 1.5}, 60, "✓"},
        {"no kind", {"", "", {}, 10, 2, 1.5}, 30, "⚠ حدد النوع"},
        {"no depth", {"", "حفر عام", {}, 10, 2, {}}, 0, "⚠ أبعاد ناقصة"},
        {"no depth nor kind", {"", "", {}, 10, 2, {}}, 0, "⚠ أبعاد ناقصة"},
    };
    for (const auto& c : cases) {
        const auto result = calc_excavation(c.row);
        EXPECT_DOUBLE_EQ(result.qty, c.qty) << c.name;
        EXPECT_EQ(result.check, c.check) << c.name;
    }
}

TEST(Earthworks, SoilReplacementIsKeptApart) {
    const auto result = calc_earthworks(
        settings, {dig("حفر عام", 100), dig("إحلال تربة", 30), dig("", 5)}, deduct_nothing(), {});
    ASSERT_EQ(result.rows.size(), 3u);
    EXPECT_EQ(result.total, 135);
    EXPECT_EQ(result.excavation, 105);  // a row without kind is excavation
    EXPECT_EQ(result.replacement, 30);
    EXPECT_EQ(result.deducted, 0);
    // Backfill starts from the 105 of excavation, not the total of 135, so replaced soil does not
    // add to it.
    EXPECT_EQ(result.backfill, 105);
}

TEST(Earthworks, DeductsTheChosenBuriedVolumesAndManualAdjustments) {
    // Powers of two give each combination of deductions its own sum, so a wrong flag cannot go
    // unnoticed.
    const BuriedVolumes buried{1, 2, 4, 8, 16, 32, 64, 128};
    model::Backfill backfill;  // default: blinding to basement walls and manual
    // An entry without a value counts as 0 and a negative one reduces the deduction: 0.5 + 0 -
    // 0.25 = 0.25. These fractions are exact in binary, which allows EXPECT_EQ.
    backfill.manual = {{"", 0.5, ""}, {"", std::nullopt, ""}, {"", -0.25, ""}};
    auto result = calc_earthworks(settings, {dig("حفر عام", 1000)}, backfill, buried);
    EXPECT_EQ(result.manual, 0.25);
    EXPECT_EQ(result.deducted, 1 + 2 + 4 + 8 + 16 + 0.25);
    EXPECT_EQ(result.backfill, 1000 - 31.25);

    backfill = deduct_nothing();
    backfill.deduct_raft = backfill.deduct_sog = backfill.deduct_misc_plain = true;
    backfill.manual = {{"", 7, ""}};
    result = calc_earthworks(settings, {dig("حفر عام", 1000)}, backfill, buried);
    EXPECT_EQ(result.manual, 7);  // reported, not deducted
    EXPECT_EQ(result.deducted, 32 + 64 + 128);
}

TEST(Earthworks, BackfillNeverNegative) {
    model::Backfill backfill = deduct_nothing();
    backfill.deduct_manual = true;
    backfill.manual = {{"", 500, ""}};
    const auto result = calc_earthworks(settings, {dig("حفر عام", 100)}, backfill, {});
    // 100 - 500 would be -400; the result stops at 0, and so no trucks are needed.
    EXPECT_EQ(result.backfill, 0);
    EXPECT_EQ(result.trucks, 0);
}

TEST(Earthworks, TruckloadsOfTheBulkedBackfill) {
    struct Case {
        double backfill;
        double truck;
        double trucks;
    };
    // 76 / 19 is 4 before bulking. With a bulking factor of 1.25 it becomes 95 / 19 = 5 full
    // loads, while 76.1 gives 95.125 and starts a sixth. A truck size of 0 gives 0 loads instead
    // of a division by zero.
    const Case cases[] = {{76, 19, 5}, {76.1, 19, 6}, {76, 0, 0}, {0, 19, 0}};
    for (const auto& c : cases) {
        model::Settings s;
        s.truck = c.truck;
        const auto result = calc_earthworks(s, {dig("حفر عام", c.backfill)}, deduct_nothing(), {});
        EXPECT_EQ(result.trucks, c.trucks) << c.backfill << " / " << c.truck;
    }
}

}  // namespace
}  // namespace zorv::engine
