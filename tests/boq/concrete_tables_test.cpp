/*
 * Checks the tables that split concrete by grade and cement and by floor. Most tests fill an
 * engine::CalcResult by hand instead of running the engine, and pair its rows by index with the
 * rows of a model::Project, which supply floor, kind, grade or cement. build_summary or floor_rows
 * then turns both into tables. Grade tables hold quantities with 5% waste, floor tables net ones.
 * Many quantities are powers of two, so a sum reveals which rows went into it.
 */
#include "boq/concrete_tables.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "boq/summary.hpp"

namespace zorv::boq {
namespace {

// Makes a row with texts only; its quantity comes from the calc.misc entry at the same index.
model::MiscConcrete misc_row(std::string category, std::string grade, std::string cement,
                             std::string floor = "") {
    model::MiscConcrete row;
    row.category = std::move(category);
    row.grade = std::move(grade);
    row.cement = std::move(cement);
    row.floor = std::move(floor);
    return row;
}

// Finds the first row of a grade. The result refers into summary, so the summary must outlive it.
const ByGrade& grade_of(const SummaryResult& summary, std::string_view grade) {
    for (const ByGrade& row : summary.by_grade)
        if (row.grade == grade) return row;
    // A missing grade is recorded as a failure, but the test runs on with a row of defaults. That
    // row is static so that the returned reference stays valid.
    ADD_FAILURE() << "no grade " << grade;
    static const ByGrade none;
    return none;
}

TEST(ConcreteByGrade, ItemsByTheirGradeAndCement) {
    model::Project project;
    engine::CalcResult calc;
    calc.buried.footings = 10;                      // K300, sulphate-resisting
    calc.buried.blinding = 2;                       // K150, sulphate-resisting
    // The first value is the concrete. The project gets a matching column on the next line,
    // because the two lists are read side by side.
    calc.columns = {{4, 0, 0, 0, 0, 0, 0, 0, {}}};  // K300, ordinary
    project.columns.resize(1);
    calc.slabs = {{3, 0, 0, 0, 0, 0, 0, 0, {}}};  // K350, ordinary
    project.slabs.resize(1);
    // The kind decides which bill item the slab joins, and through it the grade and cement.
    project.slabs[0].kind = "فلات سلاب";
    const auto summary = build_summary(project, calc);

    ASSERT_EQ(summary.by_grade.size(), 7u);
    EXPECT_EQ(summary.by_grade[0].grade, "K150");
    EXPECT_EQ(summary.by_grade[6].grade, "K450");
    const ByGrade& k300 = grade_of(summary, "K300");
    EXPECT_EQ(k300.total, 1.05 * 10 + 1.05 * 4);
    EXPECT_EQ(k300.sr, 1.05 * 10);
    EXPECT_EQ(k300.opc, 1.05 * 4);
    const ByGrade& k150 = grade_of(summary, "K150");
    EXPECT_EQ(k150.total, 1.05 * 2);
    EXPECT_EQ(k150.sr, 1.05 * 2);
    EXPECT_EQ(k150.opc, 0);
    EXPECT_EQ(grade_of(summary, "K350").opc, 1.05 * 3);
    const ByGrade& unused = grade_of(summary, "K200");
    EXPECT_EQ(unused.total, 0);
    EXPECT_EQ(unused.sr, 0);
    EXPECT_EQ(unused.opc, 0);
    // Each grade is summed first and the rows are then added in list order. The brackets repeat
    // that order, because the comparison is exact.
    EXPECT_EQ(summary.by_grade_total[0], 1.05 * 2 + (1.05 * 10 + 1.05 * 4) + 1.05 * 3);
    EXPECT_EQ(summary.by_grade_total[1], 1.05 * 2 + 1.05 * 10);
    EXPECT_EQ(summary.by_grade_total[2], 1.05 * 4 + 1.05 * 3);
}

// Cement is compared with two known names. Concrete of a third kind stays in the total, so total
// may exceed sr + opc; the pricing lists that difference in a line of its own.
TEST(ConcreteByGrade, AnItemOfAnotherCementCountsInTheTotalOnly) {
    model::Project project;
    for (auto& row : project.settings.elem_grade)
        if (row.element == "القواعد") row.cement = "بورتلاندي";
    // Only the buried footings have a quantity, so the 10.5 in K300 can come from nothing else.
    engine::CalcResult calc;
    calc.buried.footings = 10;
    const auto summary = build_summary(project, calc);
    const ByGrade& k300 = grade_of(summary, "K300");
    EXPECT_EQ(k300.total, 1.05 * 10);
    EXPECT_EQ(k300.sr, 0);
    EXPECT_EQ(k300.opc, 0);
}

// Unlike the other items, these rows are not billed under one grade for the item: each row brings
// its own grade and cement.
TEST(ConcreteByGrade, OtherReinforcedRowsByTheirOwnGrade) {
    model::Project project;
    project.misc = {
        misc_row("خرسانة مسلحة أخرى", "K350", ""),
        misc_row("خرسانة مسلحة أخرى", "K350", "مقاوم للكبريتات"),
        misc_row("خرسانة مسلحة أخرى", "K350", "عادي"),
        misc_row("خرسانة مسلحة أخرى", "K350", "أبيض"),
        misc_row("خرسانة عادية أخرى", "K350", ""),  // billed in 2.3 under its own grade
        misc_row("خرسانة مسلحة أخرى", "K350 ", ""),
    };
    engine::CalcResult calc;
    // One bit for each row above, in the same order.
    calc.misc = {{1, 0, {}}, {2, 0, {}}, {4, 0, {}}, {8, 0, {}}, {16, 0, {}}, {32, 0, {}}};
    const auto summary = build_summary(project, calc);
    const ByGrade& k350 = grade_of(summary, "K350");
    // 15 is 1 + 2 + 4 + 8. The 16 belongs to another item, and the 32 is lost to the trailing
    // space in its grade, which matches no listed name.
    EXPECT_EQ(k350.total, 15 * 1.05);
    EXPECT_EQ(k350.sr, 2 * 1.05);
    // The rows with no cement (1) and with ordinary cement (4). The 8 of another cement is in
    // neither column.
    EXPECT_EQ(k350.opc, 1.05 * 5);
    EXPECT_EQ(grade_of(summary, "K150").total, 1.05 * 16);  // the item 2.3
}

TEST(ConcreteByGrade, AGradeListedTwiceGivesTwoEqualRows) {
    model::Project project;
    project.settings.lists.grades = {"K300", "K300"};
    engine::CalcResult calc;
    calc.buried.footings = 10;
    const auto summary = build_summary(project, calc);
    ASSERT_EQ(summary.by_grade.size(), 2u);
    EXPECT_EQ(summary.by_grade[0].total, summary.by_grade[1].total);
    EXPECT_EQ(summary.by_grade[1].sr, 1.05 * 10);
    // The total adds the rows as they stand, so a grade listed twice is counted twice: 10.5 + 10.5
    // = 21.
    EXPECT_EQ(summary.by_grade_total[0], 2 * (1.05 * 10));
}

TEST(ConcreteByFloor, NetConcreteOfEachFloor) {
    model::Project project;
    project.settings.floors = {"رقاب الأعمدة", "الأول", "الثاني"};
    project.columns.resize(3);
    project.columns[0].floor = "رقاب الأعمدة";
    project.columns[1].floor = "الأول";
    // An empty floor name is not in the list here, so this column's 64 shows up in no row.
    project.columns[2].floor = "";
    project.slabs.resize(1);
    project.slabs[0].floor = "الأول";
    project.stairs.resize(1);
    project.stairs[0].floor = "الثاني";
    // The category plays no part in the floor table: plain and reinforced rows on one floor add up
    // to 16 + 32 = 48. The third row names an unlisted floor, so its 128 is left out.
    project.misc = {misc_row("دكة / طبانات", "", "", "الأول"),
                    misc_row("خرسانة مسلحة أخرى", "", "", "الأول"), misc_row("", "", "", "السطح")};
    engine::CalcResult calc;
    calc.columns = {{0.5, 0, 0, 0, 0, 0, 0, 0, {}},
                    {1, 0, 0, 0, 0, 0, 0, 0, {}},
                    {64, 0, 0, 0, 0, 0, 0, 0, {}}};
    calc.slabs = {{2, 0, 0, 0, 0, 0, 0, 0, {}}};
    // A stair result carries its concrete in the second place, not the first.
    calc.stairs = {{0, 8, 0, 0, 0, 0, 0, {}}};
    calc.misc = {{16, 0, {}}, {32, 0, {}}, {128, 0, {}}};
    // A beam and each of its parts name their own floors, so one beam can add concrete to several
    // rows.
    engine::BeamOutput beam;
    beam.beam.floor = "الأول";
    beam.beam.concrete = 4;
    beam.parts.resize(2);
    beam.parts[0].floor = "الثاني";
    beam.parts[0].concrete = 0.25;
    beam.parts[1].floor = "الأول";
    beam.parts[1].concrete = 0.125;
    calc.beams = {beam};
    const auto summary = build_summary(project, calc);

    ASSERT_EQ(summary.by_floor.size(), 3u);
    const ByFloor& necks = summary.by_floor[0];
    EXPECT_EQ(necks.floor, "رقاب الأعمدة");
    EXPECT_EQ(necks.columns, 0.5);
    EXPECT_EQ(necks.total, 0.5);
    const ByFloor& first = summary.by_floor[1];
    EXPECT_EQ(first.columns, 1);
    EXPECT_EQ(first.slabs, 2);
    // 4 from the beam itself and 0.125 from its second part; the first part goes to the other
    // floor.
    EXPECT_EQ(first.beams, 4.125);
    EXPECT_EQ(first.stairs, 0);
    EXPECT_EQ(first.misc, 48);
    EXPECT_EQ(first.total, 1 + 2 + 4.125 + 0 + 48);
    const ByFloor& second = summary.by_floor[2];
    EXPECT_EQ(second.beams, 0.25);
    EXPECT_EQ(second.stairs, 8);
    EXPECT_EQ(second.total, 8.25);
}

// Addition of doubles depends on order, so the order of the kinds is part of the result.
TEST(ConcreteByFloor, TotalAddsTheKindsInOrder) {
    model::Project project;
    project.columns.resize(1);
    project.columns[0].floor = "الأرضي";
    project.slabs.resize(1);
    project.slabs[0].floor = "الأرضي";
    engine::CalcResult calc;
    calc.columns = {{0.1, 0, 0, 0, 0, 0, 0, 0, {}}};
    calc.slabs = {{0.2, 0, 0, 0, 0, 0, 0, 0, {}}};
    project.misc = {misc_row("", "", "", "الأرضي")};
    calc.misc = {{0.3, 0, {}}};
    // Copied, not bound to a reference, because the returned table is gone at the end of this
    // statement.
    const ByFloor row = floor_rows({"الأرضي"}, project, calc).at(0);
    // Left to right this gives 0.6000000000000001, while 0.1 + (0.2 + 0.3) gives 0.6. The next
    // check proves that the sample can tell the two apart.
    EXPECT_EQ(row.total, 0.1 + 0.2 + 0 + 0 + 0.3);
    EXPECT_NE(row.total, 0.1 + (0.2 + 0.3));
}

// Floors match by their bytes: a name listed twice gets the same sums under
// both, names differing only in case or Unicode form are apart, and a row
// naming an unlisted floor counts nowhere.
TEST(ConcreteByFloor, FloorsMatchByExactName) {
    // Both forms display as the same accented letter but have different bytes.
    const std::string composed = "\u00e9";
    const std::string decomposed = "e\u0301";
    model::Project project;
    project.settings.floors = {"Roof", "roof", "", decomposed, "Roof", composed};
    const std::vector<std::string> row_floors = {"roof",     "Roof", "",    composed,
                                                 decomposed, "ROOF", "Roof"};
    project.columns.resize(row_floors.size());
    engine::CalcResult calc;
    double concrete = 1;
    // Doubling gives the rows 1, 2, 4, 8, 16, 32 and 64. The 32 of "ROOF" must be missing from the
    // results.
    for (std::size_t i = 0; i < row_floors.size(); ++i, concrete *= 2) {
        project.columns[i].floor = row_floors[i];
        calc.columns.push_back({concrete, 0, 0, 0, 0, 0, 0, 0, {}});
    }
    const auto rows = floor_rows(project.settings.floors, project, calc);

    // Rows come back in the order of the floor list. The empty name is listed this time, so it
    // collects its 4 like any other floor.
    const std::vector<std::pair<std::string, double>> expected = {
        {"Roof", 2 + 64}, {"roof", 1}, {"", 4}, {decomposed, 16}, {"Roof", 2 + 64}, {composed, 8}};
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].floor, expected[i].first) << i;
        EXPECT_EQ(rows[i].columns, expected[i].second) << i;
        EXPECT_EQ(rows[i].total, expected[i].second) << i;
    }
}

// Each floor adds its rows in list order, wherever the floor stands in the
// list and whatever rows of other floors come between.
TEST(ConcreteByFloor, RowsAddInListOrder) {
    model::Project project;
    project.settings.floors = {"B", "A"};
    // Near 1e16 neighbouring doubles are 2 apart, so adding 1 rounds back to 1e16. In list order
    // floor A ends at 0; adding the large values first would leave 2.
    const std::vector<std::pair<std::string, double>> slabs = {
        {"A", 1e16}, {"B", 0.5}, {"A", 1}, {"A", 1}, {"B", 0.25}, {"A", -1e16}};
    engine::CalcResult calc;
    for (const auto& [floor, concrete] : slabs) {
        project.slabs.emplace_back().floor = floor;
        calc.slabs.push_back({concrete, 0, 0, 0, 0, 0, 0, 0, {}});
    }
    const auto rows = floor_rows(project.settings.floors, project, calc);
    ASSERT_EQ(rows.size(), 2u);
    // Floor B gets 0.5 + 0.25, untouched by the large values of A that lie between them.
    EXPECT_EQ(rows[0].slabs, 0.75);
    EXPECT_EQ(rows[1].slabs, ((1e16 + 1) + 1) + -1e16);
    EXPECT_NE(rows[1].slabs, (1e16 + -1e16) + 2);
}

}  // namespace
}  // namespace zorv::boq
