/*
 * Checks calc_slab: concrete from the net area, mesh steel from the full sides, extra bars from
 * their own length, and one status text. Tests change a complete 6 x 4 m slab. Openings reduce the
 * concrete but leave the meshes alone until they exceed the slab.
 */
#include "engine/slabs.hpp"

#include <gtest/gtest.h>

namespace zorv::engine {
namespace {

const model::Settings settings;

model::Slab slab_6x4() {
    model::Slab row;
    row.kind = "سقف مصمت";
    row.floor = "الأول";
    row.x = 6;
    row.y = 4;
    row.thickness = 0.2;
    row.openings = 2;
    row.bot_x = {12, 150};
    row.bot_y = {12, 200};
    return row;
}

TEST(Slab, MeshesIgnoreOpenings) {
    const auto result = calc_slab(settings, slab_6x4());
    // (6 x 4 - 2) x 0.2 = 4.4; the openings are an area taken off once.
    EXPECT_DOUBLE_EQ(result.concrete, 4.4);
    // 28 bars across 4 m, each 6 + 2 x 0.48 m
    EXPECT_DOUBLE_EQ(result.bot_x, 0.888 * 28 * 6.96);
    // 31 bars across 6 m, each 4 + 0.96 m
    EXPECT_DOUBLE_EQ(result.bot_y, 0.888 * 31 * 4.96);
    EXPECT_EQ(result.top_x, 0);
    EXPECT_DOUBLE_EQ(result.steel, result.bot_x + result.bot_y);
    EXPECT_EQ(result.check, "✓");
}

TEST(Slab, BarLongerThanStockIsLapped) {
    auto row = slab_6x4();
    // Bars along x are spread over y, so a longer x changes their length but not the 28 of them.
    row.x = 13;
    // 13.96 m: two stock lengths and one lap of 0.6 m
    EXPECT_DOUBLE_EQ(calc_slab(settings, row).bot_x, 0.888 * 28 * 14.56);
}

TEST(Slab, OpeningsLargerThanTheSlabKeepOnlyTheExtraBars) {
    auto row = slab_6x4();
    // The net area is 24 - 30 = -6, which must give zeros rather than negative concrete.
    row.openings = 30;
    row.extra = {4, 16, 3};
    row.count = 2;
    const auto result = calc_slab(settings, row);
    EXPECT_EQ(result.concrete, 0);
    EXPECT_EQ(result.bot_x, 0);
    EXPECT_EQ(result.bot_y, 0);
    // 2 slabs x 4 bars x 3 m; extra bars carry their own length and so do not depend on the area.
    EXPECT_DOUBLE_EQ(result.extra, 1.578 * 2 * 4 * 3);
    EXPECT_DOUBLE_EQ(result.steel, result.extra);
    EXPECT_EQ(result.ratio, 0);
}

TEST(Slab, StatusOrder) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to plain function pointers, so a case can hold its own
        // edit. The edit is applied to a fresh slab and cannot leak into the next case.
        void (*change)(model::Slab&);
        std::string_view expected;
    };
    const Case cases[] = {
        {"complete", [](model::Slab&) {}, "✓"},
        {"with top and extra",
         [](model::Slab& r) {
             r.top_x = {10, 200};
             r.extra = {2, 12, 3};
         },
         "✓"},
        {"no y", [](model::Slab& r) { r.y = std::nullopt; }, "⚠ أبعاد ناقصة"},
        {"no floor", [](model::Slab& r) { r.floor.clear(); }, "⚠ حدد النوع/الدور"},
        {"no kind", [](model::Slab& r) { r.kind.clear(); }, "⚠ حدد النوع/الدور"},
        {"top without spacing",
         [](model::Slab& r) {
             r.top_y = {10, {}};
         },
         "⚠ بيانات حديد ناقصة"},
        {"extra without length",
         [](model::Slab& r) {
             r.extra = {2, 12, {}};
         },
         "⚠ بيانات حديد ناقصة"},
        {"no bottom y", [](model::Slab& r) { r.bot_y = {}; }, "⚠ الفرش السفلي ناقص"},
    };
    for (const auto& c : cases) {
        auto row = slab_6x4();
        c.change(row);
        EXPECT_EQ(calc_slab(settings, row).check, c.expected) << c.name;
    }
}

TEST(Slab, IncompleteExtraWeighsNothing) {
    auto row = slab_6x4();
    // Count and diameter alone give no length to weigh.
    row.extra = {2, 12, {}};
    EXPECT_EQ(calc_slab(settings, row).extra, 0);
}

}  // namespace
}  // namespace zorv::engine
