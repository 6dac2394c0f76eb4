/*
 * Checks how calculated quantities become the lines of the bill. A test fills a Bill by hand with
 * input rows and the results that would belong to them, calls `summary`, which runs
 * `build_summary`, and looks up lines by code to compare net, waste, gross, unit or grade. No
 * calculation engine runs, so each expected number follows from the few values set in the test.
 * Most comparisons are exact, which is why some expected values are written as the sum or product
 * that gives the same rounding.
 */
#include "boq/bill_items.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "bill_lookup.hpp"
#include "boq/summary.hpp"

namespace zorv::boq {
namespace {

using testing::item;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct DifferenceCase {
    double a;
    double b;
    double expected;
};

TEST(SnappedDifference, DropsOnlyFloatingPointNoise) {
    // The tolerance has to scale with the operands: 0.1 + 0.2 - 0.3 leaves 5.6e-17 beside values
    // near 0.3 and becomes 0, while 1e-300 - 0 is far smaller and yet must survive. A fixed limit
    // could not do both.
    const DifferenceCase cases[] = {
        {5, 3, 2},
        {3, 5, -2},                       // not clamped
        {0.1 + 0.2, 0.3, 0},              // 5.6e-17 of noise
        {1, 1 - 1e-13, 1 - (1 - 1e-13)},  // ten times the tolerance is kept
        {1e-300, 0, 1e-300},              // no magnitude to be noise of
        {4, 4, 0},
        {inf, 5, inf},  // an infinite quantity is not noise
        {5, inf, -inf},
    };
    for (const auto& c : cases)
        EXPECT_EQ(snapped_difference(c.a, c.b), c.expected) << c.a << " - " << c.b;
    // NaN compares unequal even to itself, so these cases cannot go in the table. The last one is
    // infinity less infinity, which has no value to snap.
    EXPECT_TRUE(std::isnan(snapped_difference(nan, 1)));
    EXPECT_TRUE(std::isnan(snapped_difference(1, nan)));
    EXPECT_TRUE(std::isnan(snapped_difference(inf, inf)));
}

// Rows and results paired by position, as a calculation gives them.
struct Bill {
    model::Project project;
    engine::CalcResult calc;

    // Adds the row and its result together, keeping both at the same index. The bill takes the
    // floor from the row and the quantities from the result, so adding only one would shift every
    // later pair.
    void column(std::string floor, double concrete, double steel) {
        model::Column row;
        row.floor = std::move(floor);
        project.columns.push_back(row);
        engine::ColumnResult result;
        result.concrete = concrete;
        result.steel = steel;
        calc.columns.push_back(result);
    }
    void slab(std::string kind, double concrete, double steel) {
        model::Slab row;
        row.kind = std::move(kind);
        project.slabs.push_back(row);
        engine::SlabResult result;
        result.concrete = concrete;
        result.steel = steel;
        calc.slabs.push_back(result);
    }
    void misc(std::string category, double qty, double steel) {
        model::MiscConcrete row;
        row.category = std::move(category);
        project.misc.push_back(row);
        calc.misc.push_back({qty, steel, {}});
    }
    // Adds a result alone: block lines are billed from the name, unit and quantity in the results,
    // with no project row needed.
    void block_type(std::string name, std::string_view unit, double qty) {
        engine::BlockTypeResult result;
        result.name = std::move(name);
        result.unit = unit;
        result.qty = qty;
        calc.block_types.push_back(result);
    }
    SummaryResult summary() const { return build_summary(project, calc); }
};

TEST(BillItems, EarthworksAndBuriedVolumesAsTheyStand) {
    Bill bill;
    // The eight quantities all differ, so a line that took its neighbour's value would fail.
    bill.calc.earthworks.excavation = 200;
    bill.calc.earthworks.replacement = 12;
    bill.calc.earthworks.backfill = 150.5;
    bill.calc.earthworks.trucks = 10;
    bill.calc.buried.blinding = 1.5;
    bill.calc.buried.footings = 8;
    bill.calc.buried.tie_beams = 4;
    bill.calc.buried.necks = 2;
    const auto summary = bill.summary();
    EXPECT_EQ(item(summary, "1.1").net, 200);
    EXPECT_EQ(item(summary, "1.2").net, 12);
    EXPECT_EQ(item(summary, "1.3").gross, 150.5);
    EXPECT_EQ(item(summary, "1.4").gross, 10);
    // Trucks are a count of trips and carry no waste, so gross equals net.
    EXPECT_EQ(item(summary, "1.4").waste, 0);
    EXPECT_EQ(item(summary, "2.1").net, 1.5);
    EXPECT_EQ(item(summary, "3.1").net, 8);
    EXPECT_EQ(item(summary, "3.2").net, 4);
    EXPECT_EQ(item(summary, "3.3").net, 2);
}

TEST(BillItems, NeckColumnsApartFromTheOthers) {
    Bill bill;
    bill.column("رقاب الأعمدة", 1.5, 100);
    bill.column("الأرضي", 2.25, 200);
    bill.column("رقاب الأعمدة ", 0.5, 50);  // a trailing space: not a neck
    bill.calc.buried.necks = 1.5;
    const auto summary = bill.summary();
    EXPECT_EQ(item(summary, "3.3").net, 1.5);
    // All the columns hold 1.5 + 2.25 + 0.5 = 4.25, and 1.5 of it is billed as necks, leaving
    // 2.75. The misspelt neck therefore counts with the ordinary columns.
    EXPECT_EQ(item(summary, "3.4").net, 2.75);
    // Steel is given in kilograms and billed in tonnes: 100 becomes 0.1 for the necks, and 200 +
    // 50 becomes 0.25 for the rest.
    EXPECT_EQ(item(summary, "4.3").net, 0.1);
    EXPECT_EQ(item(summary, "4.4").net, 0.25);
}

TEST(BillItems, ColumnsThatDifferFromTheNecksByNoiseOnlyAreZero) {
    Bill bill;
    bill.column("رقاب الأعمدة", 0.1, 0.1);
    bill.column("رقاب الأعمدة", 0.2, 0.2);
    bill.calc.buried.necks = 0.3;  // the columns add up to 0.30000000000000004
    const auto summary = bill.summary();
    // Without snapping, a difference of about 5.6e-17 would be left and the bill would show a tiny
    // quantity of columns that do not exist.
    EXPECT_EQ(item(summary, "3.4").net, 0);
    EXPECT_EQ(item(summary, "3.4").gross, 0);
    EXPECT_EQ(item(summary, "4.4").net, 0);
}

TEST(BillItems, SlabsByKindAndTheUntypedRest) {
    Bill bill;
    bill.slab("لبشة", 1, 10);
    bill.slab("بلاطة على التربة", 2, 20);
    bill.slab("سقف مصمت", 3, 30);
    bill.slab("فلات سلاب", 4, 40);
    bill.slab("كابولي / بروز", 5, 50);
    bill.slab("", 6, 60);
    bill.slab("لبشة ", 7, 70);
    // The empty result has no row to take a kind from. It must be accepted without reading past
    // the rows, and it adds nothing to the totals.
    bill.calc.slabs.push_back({});  // a result without a row
    const auto summary = bill.summary();
    EXPECT_EQ(item(summary, "3.6").net, 1);
    EXPECT_EQ(item(summary, "3.7").net, 2);
    EXPECT_EQ(item(summary, "3.8").net, 3);
    EXPECT_EQ(item(summary, "3.9").net, 4);
    EXPECT_EQ(item(summary, "3.10").net, 5);
    // Kinds are matched exactly, so the empty one (6) and the one with a trailing space (7) both
    // land in the untyped line, 13 in all. No concrete is lost because of an unknown kind.
    EXPECT_EQ(item(summary, "3.15").net, 13);
    EXPECT_EQ(item(summary, "4.6").net, 0.01);
    // Only the first kind has a steel line of its own; the others share this one: 20 + 30 + 40 +
    // 50 + 60 + 70 = 270 kg, or 0.27 t.
    EXPECT_EQ(item(summary, "4.7").net, 0.27);
}

TEST(BillItems, BeamsWithTheirPartsWallsStairsLintelsAndMisc) {
    Bill bill;
    engine::BeamOutput beam;
    beam.beam.concrete = 1;
    beam.beam.steel = 100;
    beam.parts.resize(2);
    beam.parts[0].concrete = 0.5;
    beam.parts[0].steel = 20;
    beam.parts[1].concrete = 0.25;
    beam.parts[1].steel = 5;
    bill.calc.beams.push_back(beam);
    // The same object is reused for a beam without parts. Its steel stays at 100, which counts
    // again in the total below.
    beam.parts.clear();
    beam.beam.concrete = 2;
    bill.calc.beams.push_back(beam);
    bill.calc.walls.push_back({3, 0, 0, 300, 0, {}});
    bill.calc.stairs.push_back({0, 1.25, 0, 0, 0, 125, 0, {}});
    bill.calc.openings.push_back({0, 0, 0.1, 10, 4, {}});
    bill.calc.openings.push_back({0, 0, 0.2, 20, 6, {}});
    bill.misc("دكة / طبانات", 1, 0);
    bill.misc("خرسانة عادية أخرى", 2, 0);
    bill.misc("خرسانة مسلحة أخرى", 4, 400);
    bill.misc("فرشة نظافة إضافية", 8, 800);  // billed through the blinding volume
    const auto summary = bill.summary();
    // The first beam gives 1 + 0.5 + 0.25 and the second gives 2. Steel follows the same way: 100
    // + 20 + 5 + 100 = 225 kg, or 0.225 t.
    EXPECT_EQ(item(summary, "3.11").net, 3.75);
    EXPECT_EQ(item(summary, "4.8").net, 0.225);
    EXPECT_EQ(item(summary, "3.5").net, 3);
    EXPECT_EQ(item(summary, "4.5").net, 0.3);
    EXPECT_EQ(item(summary, "3.12").net, 1.25);
    EXPECT_EQ(item(summary, "4.9").net, 0.125);
    // Written as a sum because the exact result is 0.30000000000000004, which a literal 0.3 would
    // not equal.
    EXPECT_EQ(item(summary, "3.13").net, 0.1 + 0.2);
    // Both steel figures of each opening count: 10 + 4 + 20 + 6 = 40 kg.
    EXPECT_EQ(item(summary, "4.10").net, 0.04);
    EXPECT_EQ(item(summary, "2.2").net, 1);
    EXPECT_EQ(item(summary, "2.3").net, 2);
    EXPECT_EQ(item(summary, "3.14").net, 4);
    // Steel is taken from every misc row, 400 + 800 kg, including the extra blinding row whose
    // concrete is not billed here.
    EXPECT_EQ(item(summary, "4.11").net, 1.2);
    // The buried blinding volume was left at zero, so the 8 in the misc row must not appear in
    // this line.
    EXPECT_EQ(item(summary, "2.1").net, 0);
}

TEST(BillItems, WasteAndGrossByKind) {
    Bill bill;
    // Three different rates, so the results show which one each group uses: concrete 0.1, steel
    // 0.2 and blocks 0.5.
    bill.project.settings.wst_c = 0.1;
    bill.project.settings.wst_s = 0.2;
    bill.project.settings.wst_b = 0.5;
    bill.calc.buried.footings = 10;
    bill.calc.footings.push_back({0, 0, 0, 0, 0, 0, 2000, 0, {}});
    bill.block_type("أسود 20", "حبة", 100);
    bill.calc.block_types[0].cement = 3;
    const auto summary = bill.summary();
    const BoqItem& footings = item(summary, "3.1");
    EXPECT_EQ(footings.waste, 0.1);
    // Gross is net times one plus the rate. The factor is written as 1.1 * 10 so that it rounds
    // the same way as the code under test.
    EXPECT_EQ(footings.gross, 1.1 * 10);
    const BoqItem& steel = item(summary, "4.1");
    EXPECT_EQ(steel.unit, "طن");
    EXPECT_EQ(steel.net, 2);
    EXPECT_EQ(steel.waste, 0.2);
    EXPECT_EQ(steel.gross, 2.4);
    EXPECT_EQ(item(summary, "5.1").gross, 150);
    EXPECT_EQ(item(summary, "5.2").waste, 0.5);  // a blank row keeps the rate
    // Mortar materials get no waste, even though the blocks they belong to do.
    EXPECT_EQ(item(summary, "5.11").waste, 0);
    EXPECT_EQ(item(summary, "5.11").gross, 3);
}

TEST(BillItems, GradeAndCementFromTheFirstElementRow) {
    Bill bill;
    auto& grades = bill.project.settings.elem_grade;
    // With no row left for beams, their line must show an empty grade and cement instead of a
    // default.
    std::erase_if(grades, [](const model::ElemGrade& row) { return row.element == "الكمرات"; });
    grades.insert(grades.begin(), {"الأعمدة", "K400", ""});                // before the default row
    grades.insert(grades.begin(), {"الشناجات والميدات", "K999", "عادي"});  // not the key
    grades.push_back({"خرسانة مسلحة أخرى (الرتبة من الجدول)", "K450", "عادي"});
    const auto summary = bill.summary();
    EXPECT_EQ(item(summary, "3.11").grade, "");
    EXPECT_EQ(item(summary, "3.11").cement, "");
    EXPECT_EQ(item(summary, "3.4").grade, "K400");
    // The first matching row is used whole: its empty cement is kept, not filled in from the
    // default row further down.
    EXPECT_EQ(item(summary, "3.4").cement, "");
    EXPECT_EQ(item(summary, "3.2").grade, "K300");  // looked up as "الشناجات"
    EXPECT_EQ(item(summary, "3.2").cement, "مقاوم للكبريتات");
    // This line has a fixed text in place of a grade. The K450 row added above matches nothing and
    // changes nothing.
    EXPECT_EQ(item(summary, "3.14").grade, "حسب البند");
    EXPECT_EQ(item(summary, "3.14").cement, "");
    EXPECT_EQ(item(summary, "3.15").grade, "");
    EXPECT_EQ(item(summary, "4.1").grade, "");
}

TEST(BillItems, BlockRowsAlwaysTen) {
    Bill bill;
    bill.block_type("أبيض 20", "م3", 4);
    bill.block_type("غريب", "", 7);
    bill.block_type("آخر", "متر", 8);
    auto summary = bill.summary();
    ASSERT_EQ(summary.blocks.size(), 10u);
    EXPECT_EQ(summary.blocks[0].desc, "أبيض 20");
    EXPECT_EQ(summary.blocks[0].unit, "م3");
    EXPECT_EQ(summary.blocks[0].net, 4);
    // An accepted unit is kept, as in the first row; an empty or unknown one is replaced by the
    // unit for pieces.
    EXPECT_EQ(summary.blocks[1].unit, "حبة");
    EXPECT_EQ(summary.blocks[2].unit, "حبة");
    // Unused rows keep their code and waste rate but are otherwise empty, so the list has ten
    // entries however few types there are.
    for (std::size_t i = 3; i < 10; ++i) {
        const BoqItem& blank = summary.blocks[i];
        EXPECT_EQ(blank.code, "5." + std::to_string(i + 1));
        EXPECT_EQ(blank.desc, "");
        EXPECT_EQ(blank.unit, "");
        EXPECT_EQ(blank.net, 0);
        EXPECT_EQ(blank.gross, 0);
        EXPECT_EQ(blank.waste, 0.03);
    }
}

TEST(BillItems, TwelveBlockTypesBillTenButTheirMortarAll) {
    Bill bill;
    // Quantities 1 to 12 and numbered names make it visible which types were kept.
    for (int i = 1; i <= 12; ++i) {
        bill.block_type("نوع " + std::to_string(i), "حبة", i);
        auto& type = bill.calc.block_types.back();
        type.cement = 1;
        type.sand = 0.5;
        type.adhesive = 2;
    }
    const auto summary = bill.summary();
    ASSERT_EQ(summary.blocks.size(), 10u);
    EXPECT_EQ(summary.blocks[9].code, "5.10");
    EXPECT_EQ(summary.blocks[9].desc, "نوع 10");
    // The list stops at ten rows, but the materials sum over all twelve types: 12 × 1 cement, 12 ×
    // 0.5 sand and 12 × 2 adhesive. Stopping at ten would give 10, 5 and 20.
    EXPECT_EQ(item(summary, "5.11").net, 12);
    EXPECT_EQ(item(summary, "5.12").net, 6);
    EXPECT_EQ(item(summary, "5.14").net, 24);
}

struct SandCase {
    double sand;
    double truck;
    double loads;
};

TEST(BillItems, SandTruckloadsUpToTheNextTenth) {
    // 19.5 / 19 is about 1.03 and goes up to 1.1, while 0.598 / 19 is about 0.03 and goes up to
    // 0.1. A truck size of zero gives zero loads, not a division by zero. For 13.3 / 19, a bare
    // ceiling would turn 7.000000000000001 tenths into 8, so rounding noise has to be dropped
    // first.
    const SandCase cases[] = {
        {19, 19, 1}, {19.5, 19, 1.1}, {5, 0, 0}, {0.598, 19, 0.1},
        {0, 19, 0},  {13.3, 19, 0.7},  // the quotient is 7.000000000000001 tenths
    };
    for (const auto& c : cases) {
        Bill bill;
        bill.project.settings.truck = c.truck;
        bill.block_type("أسود 20", "حبة", 0);
        bill.calc.block_types[0].sand = c.sand;
        const auto summary = bill.summary();
        const BoqItem& loads = item(summary, "5.13");
        EXPECT_EQ(loads.net, c.loads) << c.sand << " / " << c.truck;
        EXPECT_EQ(loads.gross, c.loads);
        EXPECT_EQ(loads.unit, "درب");
    }
}

TEST(BillItems, GroupTotalsInListOrder) {
    Bill bill;
    bill.calc.buried.blinding = 1;
    bill.misc("دكة / طبانات", 2, 0);
    bill.calc.buried.footings = 10;
    bill.calc.walls.push_back({5, 0, 0, 0, 0, {}});
    bill.calc.footings.push_back({0, 0, 0, 0, 0, 0, 1500, 0, {}});
    bill.calc.walls.back().steel = 500;
    const auto summary = bill.summary();
    // Net and gross are summed separately, in the order of the lines. Since the comparison is
    // exact, the expected sums add their terms in that order too; another order could differ in
    // the last bit.
    EXPECT_EQ(summary.plain_total, (NetGross{3, 1.05 * 1 + 1.05 * 2}));
    EXPECT_EQ(summary.rc_total, (NetGross{15, 1.05 * 10 + 1.05 * 5}));
    // Takes reinforced concrete first and plain second, and builds on the two group totals instead
    // of adding up the lines again.
    EXPECT_EQ(summary.concrete_total,
              (NetGross{15 + 3, summary.rc_total[1] + summary.plain_total[1]}));
    EXPECT_EQ(summary.steel_total, (NetGross{2, 1.05 * 1.5 + 1.05 * 0.5}));
}

}  // namespace
}  // namespace zorv::boq
