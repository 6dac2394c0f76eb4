/*
 * Checks how calculated steel weights are split by bar diameter, with one row per kind of element.
 * A typical test builds a model project that holds the diameters and a calculation result that
 * holds the weights in kilograms, the two paired by position. Both go to steel_by_element, or to
 * build_summary when the net and gross sums are wanted as well. Rows come back in tonnes with one
 * column per entry of the bar table. Where an element has distinct weights, a swapped field lands
 * in the wrong column and fails the test.
 */
#include "boq/steel_by_diameter.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "boq/summary.hpp"

namespace zorv::boq {
namespace {

// Positions in the default bar table (6 8 10 12 14 16 18 20 22 25 28 32).
constexpr std::size_t d8 = 1, d10 = 2, d12 = 3, d16 = 5, d20 = 7;

// Row positions in the result. The enum is unscoped so that a name can index the rows directly.
// Its order has to match the names listed in the first test, and a row added in the middle shifts
// those after it.
enum Row : std::size_t {
    footings,
    tie_beams,
    necks,
    columns,
    walls,
    raft,
    slabs,
    beams,
    stairs,
    lintels,
    misc
};

// Tonnes at the given positions of twelve, zero elsewhere.
std::vector<double> tonnes_at(std::initializer_list<std::pair<std::size_t, double>> entries) {
    // Twelve is the length of the default bar table. A position must stay below it, because the
    // write in the loop is not bounds-checked.
    std::vector<double> result(12, 0.0);
    for (const auto& [position, tonnes] : entries)
        result[position] = tonnes;
    return result;
}

// The second value is fixed at 200 since no expected weight here depends on it. An empty optional
// gives a mesh without a diameter.
model::Mesh mesh(std::optional<double> dia) {
    return {dia, 200};
}

TEST(SteelByDiameter, ElevenRowsWithTheirNames) {
    // An empty project still yields the eleven rows, each with twelve zero columns, so a row can
    // be indexed without checking that such elements exist.
    const model::Project project;
    const auto rows = steel_by_element(project, {});
    const char* names[] = {"القواعد",          "الشناجات والميدات", "رقاب الأعمدة",
                           "الأعمدة",          "الحوائط الخرسانية", "اللبشة",
                           "البلاطات والأسقف", "الكمرات",           "السلالم",
                           "الأعتاب",          "بنود متنوعة"};
    ASSERT_EQ(rows.size(), 11u);
    for (std::size_t i = 0; i < 11; ++i) {
        EXPECT_EQ(rows[i].element, names[i]);
        EXPECT_EQ(rows[i].by_dia, std::vector<double>(12, 0.0));
        EXPECT_EQ(rows[i].total, 0);
    }
}

TEST(SteelByDiameter, FootingMeshesByTheirDiameters) {
    model::Project project;
    model::Footing footing;
    footing.bot_l = mesh(12);
    footing.bot_b = mesh(12);
    footing.top_l = mesh(13);  // not in the table
    footing.top_b = mesh(std::nullopt);
    project.footings = {footing, footing};
    engine::CalcResult calc;
    // The bottom meshes get 100 + 50 and 25 + 25 kg, together 200 kg or 0.2 t at diameter 12. The
    // 7 and 9 belong to the top meshes, whose diameter is outside the table or absent, and they
    // are left out of the total as well as of unassigned.
    calc.footings = {{0, 0, 100, 50, 7, 9, 0, 0, {}}, {0, 0, 25, 25, 7, 9, 0, 0, {}}};
    const auto rows = steel_by_element(project, calc);
    EXPECT_EQ(rows[footings].by_dia, tonnes_at({{d12, 0.2}}));
    EXPECT_EQ(rows[footings].total, 0.2);
    EXPECT_EQ(rows[footings].unassigned, 0);
}

TEST(SteelByDiameter, TieBeamBarsAndStirrups) {
    model::Project project;
    model::TieBeam tie;
    tie.top = {2, 16};
    tie.bot = {2, 16};
    tie.extra_top = {1, 20, 2};
    tie.extra_bot = {1, 12, 2};
    tie.side = {2, 12};
    tie.stirrup = {8, 200, {}};
    project.tie_beams = {tie};
    engine::CalcResult calc;
    // Top 10 and bottom 20 kg share diameter 16, the extra top 30 kg goes to 20, the extra bottom
    // 40 and side 50 kg share 12, and the stirrups take 60 kg at 8.
    calc.tie_beams.push_back({0, 0, 10, 20, 30, 40, 50, 0, 0, 60, 0, 0, {}});
    const auto rows = steel_by_element(project, calc);
    EXPECT_EQ(rows[tie_beams].by_dia,
              tonnes_at({{d8, 0.06}, {d12, 0.09}, {d16, 0.03}, {d20, 0.03}}));
}

TEST(SteelByDiameter, NeckColumnsApartAndSlabsApartFromTheRaft) {
    model::Project project;
    model::Column column;
    // The floor name alone sends this column to the necks row. The copy pushed below has the same
    // bars on another floor and counts under columns.
    column.floor = "رقاب الأعمدة";
    column.main1 = {4, 16};
    column.main2 = {2, 12};
    column.tie_dia = 8;
    project.columns = {column};
    column.floor = "الأرضي";
    project.columns.push_back(column);
    model::Slab slab;
    // In the same way the kind decides between the raft and slabs rows, as both slabs have
    // identical bars.
    slab.kind = "لبشة";
    slab.bot_x = mesh(16);
    slab.bot_y = mesh(16);
    slab.top_x = mesh(12);
    slab.top_y = mesh(12);
    slab.extra = {2, 20, 3};
    project.slabs = {slab};
    slab.kind = "";
    project.slabs.push_back(slab);
    engine::CalcResult calc;
    calc.columns = {{0, 100, 50, 0, 0, 20, 0, 0, {}}, {0, 200, 100, 0, 0, 40, 0, 0, {}}};
    // Bottom 1 + 2 kg at 16, top 3 + 4 kg at 12 and extra 5 kg at 20. The second slab weighs ten
    // times as much, so steel put in the wrong row would show.
    calc.slabs = {{0, 1, 2, 3, 4, 5, 0, 0, {}}, {0, 10, 20, 30, 40, 50, 0, 0, {}}};
    const auto rows = steel_by_element(project, calc);
    EXPECT_EQ(rows[necks].by_dia, tonnes_at({{d8, 0.02}, {d12, 0.05}, {d16, 0.1}}));
    EXPECT_EQ(rows[columns].by_dia, tonnes_at({{d8, 0.04}, {d12, 0.1}, {d16, 0.2}}));
    EXPECT_EQ(rows[raft].by_dia, tonnes_at({{d12, 0.007}, {d16, 0.003}, {d20, 0.005}}));
    EXPECT_EQ(rows[slabs].by_dia, tonnes_at({{d12, 0.07}, {d16, 0.03}, {d20, 0.05}}));
}

TEST(SteelByDiameter, WallsAndStairs) {
    model::Project project;
    model::ConcreteWall wall;
    wall.vertical = mesh(12);
    wall.horizontal = mesh(10);
    project.walls = {wall};
    model::Stair stair;
    stair.main = mesh(12);
    stair.dist = mesh(8);
    stair.top = mesh(10);
    project.stairs = {stair};
    engine::CalcResult calc;
    // Vertical steel comes before horizontal, so 300 kg belongs to diameter 12 and 200 kg to
    // diameter 10.
    calc.walls.push_back({0, 300, 200, 0, 0, {}});
    calc.stairs.push_back({0, 0, 30, 8, 10, 0, 0, {}});
    const auto rows = steel_by_element(project, calc);
    EXPECT_EQ(rows[walls].by_dia, tonnes_at({{d10, 0.2}, {d12, 0.3}}));
    EXPECT_EQ(rows[stairs].by_dia, tonnes_at({{d8, 0.008}, {d10, 0.01}, {d12, 0.03}}));
}

TEST(SteelByDiameter, BeamsWithExtrasStirrupsAndParts) {
    model::Project project;
    model::Beam beam;
    beam.top1 = {2, 16};
    beam.top2 = {1, 12};
    beam.bot1 = {3, 16};
    beam.bot2 = {};  // no diameter
    beam.side = {2, 10};
    beam.extras.top1 = {2, 20, {}};
    beam.extras.bot2 = {1, 12, {}};
    model::BeamPart part;
    part.extras.top1 = {1, 12, {}};
    beam.parts = {part, part};
    project.beams = {beam};
    engine::BeamOutput output;
    // The order is top1, top2, bot1, bot2, side. Each 999, here and in the extras below, falls on
    // bars without a diameter, so one that leaked into a column would be obvious.
    output.beam.continuous = {100, 10, 200, 999, 30};
    output.beam.extra = {40, 999, 999, 5};
    // The stirrup diameter comes from the calculated output; the model beam sets none.
    output.beam.stirrup_dia = 8;
    output.beam.stirrups = 70;
    output.parts.resize(1);  // the second part has no result
    // Diameter 12 collects 10 + 5 kg from the beam and these 6 kg, giving 0.021 t. Diameter 10
    // collects 30 kg of side bars and the part's 9 kg of stirrups, giving 0.039 t.
    output.parts[0].extra = {6, 0, 0, 0};
    output.parts[0].stirrup_dia = 10;
    output.parts[0].stirrups = 9;
    engine::CalcResult calc;
    calc.beams = {output};
    const auto rows = steel_by_element(project, calc);
    EXPECT_EQ(rows[beams].by_dia,
              tonnes_at({{d8, 0.07}, {d10, 0.039}, {d12, 0.021}, {d16, 0.3}, {d20, 0.04}}));
}

TEST(SteelByDiameter, LintelsByTheLintelSettings) {
    model::Project project;
    engine::CalcResult calc;
    // Lintel weights need no opening in the model. With default settings 30 + 20 kg fall on
    // diameter 10 and 10 + 5 kg on diameter 8.
    calc.openings = {{0, 0, 0, 30, 10, {}}, {0, 0, 0, 20, 5, {}}};
    auto rows = steel_by_element(project, calc);
    EXPECT_EQ(rows[lintels].by_dia, tonnes_at({{d8, 0.015}, {d10, 0.05}}));
    EXPECT_EQ(rows[lintels].total, 0.015 + 0.05);

    // Moves the 15 kg from diameter 8 to 10, where they join the 50 kg.
    project.settings.lin_sd = 10;
    rows = steel_by_element(project, calc);
    EXPECT_EQ(rows[lintels].by_dia, tonnes_at({{d10, 0.065}}));
}

TEST(SteelByDiameter, MiscSteelHasNoDiameter) {
    model::Project project;
    engine::CalcResult calc;
    calc.misc = {{1, 300, {}}, {1, 200, {}}};
    calc.footings = {{0, 0, 1000, 0, 0, 0, 0, 0, {}}};
    project.footings.resize(1);
    project.footings[0].bot_l = mesh(12);
    const auto summary = build_summary(project, calc);
    const auto& row = summary.by_dia[misc];
    EXPECT_EQ(row.by_dia, std::vector<double>(12, 0.0));
    EXPECT_EQ(row.unassigned, 0.5);
    EXPECT_EQ(row.total, 0.5);
    EXPECT_EQ(summary.by_dia_net, tonnes_at({{d12, 1}}));
    // The net total adds up row totals, not columns, so it includes the 0.5 t without a diameter.
    EXPECT_EQ(summary.by_dia_net_total, 1.5);
    EXPECT_EQ(summary.by_dia_gross, tonnes_at({{d12, 1.05}}));
    // The default 5 % waste is applied to the steel without a diameter too.
    EXPECT_EQ(summary.by_dia_gross_total, 1.05 * 1.5);
}

TEST(SteelByDiameter, ColumnSumsOverTheRowsInOrder) {
    model::Project project;
    model::Footing footing;
    footing.bot_l = mesh(12);
    project.footings = {footing};
    model::ConcreteWall wall;
    wall.vertical = mesh(12);
    wall.horizontal = mesh(16);
    project.walls = {wall};
    engine::CalcResult calc;
    calc.footings = {{0, 0, 100, 0, 0, 0, 0, 0, {}}};
    calc.walls.push_back({0, 200, 400, 0, 0, {}});
    project.settings.wst_s = 0.1;
    const auto summary = build_summary(project, calc);
    // Comparisons are exact, so the expected value repeats the addition: in doubles 0.1 + 0.2
    // differs from the literal 0.3.
    EXPECT_EQ(summary.by_dia_net, tonnes_at({{d12, 0.1 + 0.2}, {d16, 0.4}}));
    // The row totals, footings then walls, added in row order.
    EXPECT_EQ(summary.by_dia_net_total, 0.1 + (0.2 + 0.4));
    EXPECT_EQ(summary.by_dia_gross[d12], (0.1 + 0.2) * 1.1);
    EXPECT_EQ(summary.by_dia_gross_total, 1.1 * (0.1 + (0.2 + 0.4)));
}

TEST(SteelByDiameter, ATableDiameterTwiceGivesTwoEqualEntries) {
    model::Project project;
    // Columns follow the table entries, not the distinct diameters. The 500 kg at 12 appear in
    // full in both matching columns, so adding the columns up would count them twice.
    project.settings.rebar = {{12, 0.888}, {16, 1.578}, {12, 0.9}};
    model::Footing footing;
    footing.bot_l = mesh(12);
    project.footings = {footing};
    engine::CalcResult calc;
    calc.footings = {{0, 0, 500, 0, 0, 0, 0, 0, {}}};
    const auto summary = build_summary(project, calc);
    EXPECT_EQ(summary.by_dia[footings].by_dia, (std::vector<double>{0.5, 0, 0.5}));
    EXPECT_EQ(summary.by_dia_net, (std::vector<double>{0.5, 0, 0.5}));
}

TEST(SteelByDiameter, AnEmptyBarTableKeepsOnlyTheMiscSteel) {
    model::Project project;
    project.settings.rebar.clear();
    model::Footing footing;
    footing.bot_l = mesh(12);
    project.footings = {footing};
    engine::CalcResult calc;
    calc.footings = {{0, 0, 500, 0, 0, 0, 0, 0, {}}};
    calc.openings = {{0, 0, 0, 30, 10, {}}};
    calc.misc = {{1, 250, {}}};
    const auto summary = build_summary(project, calc);
    // The ten rows before misc lose their steel when no column can take it, even from their
    // totals.
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_TRUE(summary.by_dia[i].by_dia.empty());
        EXPECT_EQ(summary.by_dia[i].total, 0);
    }
    EXPECT_EQ(summary.by_dia[misc].total, 0.25);
    EXPECT_TRUE(summary.by_dia_net.empty());
    EXPECT_TRUE(summary.by_dia_gross.empty());
    EXPECT_EQ(summary.by_dia_net_total, 0.25);
}

}  // namespace
}  // namespace zorv::boq
