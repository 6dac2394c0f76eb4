/*
 * Feeds short column rows through the review and checks the findings on steel ratio, bar count,
 * tie spacing and tie diameter. Each case fills ColumnRow values, and column_findings returns what
 * the review reports, in row order. Thin ties are the exception: they gather into one finding
 * after those of the columns. Several expectations index the list by that order, so an extra
 * finding from another rule would shift them.
 */
#include "review/column_rules.hpp"

#include <gtest/gtest.h>

#include "review_fixtures.hpp"

namespace zorv::review {
namespace {

using testing::bars;
using testing::finding;
using testing::rules_of;

constexpr std::string_view ratio_clause = "ACI 318-19 بند 10.6.1.1";
constexpr std::string_view british_practice =
    "مقبول في BS 8110 (الكانة لا تقل عن ربع قطر أكبر سيخ ولا عن 6 مم) — المتّبع في الكويت والخليج.";
constexpr std::string_view below_british_practice =
    "وبعضها أقل من ربع قطر أكبر سيخ أيضاً (BS 8110) — راجع التصميم.";

// The members a case sets; the others keep their defaults.
struct ColumnRow {
    // Designated initialisers must name members in this order; the empty defaults let a case leave
    // out the rest.
    std::string mark = {};
    std::string floor = {};
    std::string shape = {};
    std::optional<double> width = {};
    std::optional<double> length = {};
    model::Bars main1 = {};
    model::Bars main2 = {};
    std::optional<double> tie_dia = {};
    std::optional<double> tie_spacing = {};

    model::Column element() const {
        // A member added above must be copied here too; otherwise a case that sets it would
        // silently test the default.
        model::Column e{};
        e.mark = mark;
        e.floor = floor;
        e.shape = shape;
        e.width = width;
        e.length = length;
        e.main1 = main1;
        e.main2 = main2;
        e.tie_dia = tie_dia;
        e.tie_spacing = tie_spacing;
        return e;
    }
};

std::vector<Finding> column_findings(const std::vector<ColumnRow>& rows) {
    return testing::findings_for(&model::Project::columns, "columns", rows);
}

TEST(ColumnReviewTest, SteelRatioBands) {
    // Ratios: 452 / 90000 = 0.5% is under 1%; 905 / 40000 = 2.26% is in range, so row 1 is absent;
    // 3619 / 40000 = 9.05% is over 8%; 1963 / 40000 = 4.91% lies between 4% and 8% and is
    // information, not a warning.
    const auto found = column_findings({
        {.mark = "C1", .floor = "الأرضي", .width = 0.3, .length = 0.3, .main1 = bars(4, 12)},
        {.width = 0.2, .length = 0.2, .main1 = bars(4, 12), .main2 = bars(4, 12)},
        {.width = 0.2, .length = 0.2, .main1 = bars(8, 24)},
        {.width = 0.2, .length = 0.2, .main1 = bars(4, 25)},
    });
    EXPECT_EQ(found,
              (std::vector<Finding>{
                  finding(FindingLevel::warn, "col.rho_min", "columns", {0}, "C1",
                          "العمود «C1» (الأرضي): نسبة التسليح الرئيسي 0.5% أقل من الحد الأدنى 1% "
                          "(حديد 452 مم² على مقطع 90000 مم²).",
                          std::string(ratio_clause)),
                  finding(FindingLevel::error, "col.rho_max", "columns", {2}, "",
                          "العمود الصف 3: نسبة التسليح الرئيسي 9.05% أكبر من الحد الأقصى 8%.",
                          std::string(ratio_clause)),
                  finding(FindingLevel::info, "col.rho_practical", "columns", {3}, "",
                          "العمود الصف 4: نسبة التسليح 4.91% أعلى من 4% — مسموح بالكود لكن الوصلات "
                          "بالتراكب تصبح مزدحمة.",
                          "ACI 318-19 الشرح R10.6.1.1")}));
}

TEST(ColumnReviewTest, CircularSectionAndSquareWithoutLength) {
    // The circle takes width as its diameter and ignores length: π/4 × 500² = 196350. The second
    // row lacks a length and counts as 300 × 300.
    const auto found = column_findings({
        {.mark = "C3", .shape = "دائري", .width = 0.5, .length = 0.2, .main1 = bars(6, 12)},
        {.width = 0.3, .main1 = bars(4, 12)},
    });
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].message,
              "العمود «C3»: نسبة التسليح الرئيسي 0.35% أقل من الحد الأدنى 1% (حديد 679 مم² على "
              "مقطع 196350 مم²).");
    EXPECT_NE(found[1].message.find("(حديد 452 مم² على مقطع 90000 مم²)"), std::string::npos);
}

TEST(ColumnReviewTest, BarCountMinimumByShape) {
    // Five bars are too few for a circle, which needs 6, but enough for a rectangle, which needs
    // 4. These rows keep the steel ratio between 1% and 4%, so no ratio finding mixes in.
    const auto found = column_findings({
        {.mark = "C2", .shape = "دائري", .width = 0.4, .main1 = bars(5, 20)},
        {.width = 0.3, .length = 0.3, .main1 = bars(5, 20)},
        {.width = 0.3, .length = 0.3, .main1 = bars(3, 25)},
        // A shape text other than the exact circular one is rectangular.
        {.shape = "دائري ", .width = 0.3, .length = 0.3, .main1 = bars(5, 20)},
    });
    ASSERT_EQ(rules_of(found), (std::vector<std::string>{"col.bars_min", "col.bars_min"}));
    EXPECT_EQ(found[0],
              finding(FindingLevel::warn, "col.bars_min", "columns", {0}, "C2",
                      "العمود «C2»: عدد الأسياخ الرئيسية 5 أقل من الحد الأدنى 6 للعمود الدائري.",
                      "ACI 318-19 بند 10.7.3.1"));
    EXPECT_EQ(found[1].message,
              "العمود الصف 3: عدد الأسياخ الرئيسية 3 أقل من الحد الأدنى 4 للعمود المستطيل.");
}

TEST(ColumnReviewTest, TieSpacingLimitWithAndWithoutTieDiameter) {
    // The limit is the least of 16 bar diameters, 48 tie diameters and the smallest dimension.
    // Without a tie diameter the 48 d term drops out of limit and message, as in the second row:
    // min(320, 250) = 250.
    const auto found = column_findings({
        {.mark = "C1",
         .width = 0.3,
         .length = 0.3,
         .main1 = bars(8, 16),
         .tie_dia = 8,
         .tie_spacing = 300},
        {.width = 0.4, .length = 0.25, .main1 = bars(4, 20), .tie_spacing = 260},
        // The smaller of two bar sizes sets 16 d: 16 × 12 = 192.
        {.width = 0.4,
         .length = 0.4,
         .main1 = bars(4, 20),
         .main2 = bars(4, 12),
         .tie_spacing = 193},
        // A circular column's least dimension is its diameter, whatever its length.
        {.shape = "دائري", .width = 0.4, .length = 0.2, .main1 = bars(6, 20), .tie_spacing = 320.5},
    });
    // The fourth row gives nothing: its limit is 16 × 20 = 320 and an excess of 0.5 is tolerated,
    // while 193 against 192 is reported. The last finding comes from the first row, whose 8 mm
    // ties are under 10.
    ASSERT_EQ(rules_of(found), (std::vector<std::string>{"col.tie_spacing", "col.tie_spacing",
                                                         "col.tie_spacing", "col.tie_dia"}));
    EXPECT_EQ(found[0],
              finding(FindingLevel::warn, "col.tie_spacing", "columns", {0}, "C1",
                      "العمود «C1»: تباعد الكانات 300 مم أكبر من الحد الأقصى 256 مم (الأقل من: "
                      "16×16 = 256، 48×8 = 384، أصغر بُعد 300).",
                      "ACI 318-19 بند 25.7.2.1"));
    EXPECT_EQ(found[1].message,
              "العمود الصف 2: تباعد الكانات 260 مم أكبر من الحد الأقصى 250 مم (الأقل من: 16×20 = "
              "320، أصغر بُعد 250).");
    EXPECT_EQ(found[2].message,
              "العمود الصف 3: تباعد الكانات 193 مم أكبر من الحد الأقصى 192 مم (الأقل من: 16×12 = "
              "192، أصغر بُعد 400).");
    EXPECT_EQ(found[3].message, std::string("قطر الكانات 8 مم في 1 صف أعمدة (C1) أقل من 10 مم "
                                            "التي يطلبها ACI لأسياخ حتى 32 مم. ") +
                                    std::string(british_practice));
}

TEST(ColumnReviewTest, ThinTiesGatherIntoOneFindingAfterTheColumns) {
    // Rows 0, 2, 3 and 4 are noted. The text gives the smallest tie, 6 mm, and counts 4 rows, but
    // names a repeated mark once and leaves out the row without one. C5 has no tie diameter, so it
    // is not noted, and its ratio finding precedes the group although its row is last.
    const auto found = column_findings({
        {.mark = "C1", .width = 0.4, .length = 0.4, .main1 = bars(8, 16), .tie_dia = 8},
        {.mark = "C2", .width = 0.4, .length = 0.4, .main1 = bars(8, 16), .tie_dia = 10},
        {.width = 0.4, .length = 0.4, .main1 = bars(8, 20), .tie_dia = 8},
        {.mark = "C1", .width = 0.4, .length = 0.4, .main1 = bars(8, 16), .tie_dia = 6},
        // Bars above 32 mm need 12 mm ties.
        {.mark = "C3", .width = 0.6, .length = 0.6, .main1 = bars(8, 36), .tie_dia = 10},
        {.mark = "C4", .width = 0.6, .length = 0.6, .main1 = bars(8, 32), .tie_dia = 10},
        {.mark = "C5", .width = 0.3, .length = 0.3, .main1 = bars(4, 12)},
    });
    EXPECT_EQ(found,
              (std::vector<Finding>{
                  finding(FindingLevel::warn, "col.rho_min", "columns", {6}, "C5",
                          "العمود «C5»: نسبة التسليح الرئيسي 0.5% أقل من الحد الأدنى 1% "
                          "(حديد 452 مم² على مقطع 90000 مم²).",
                          std::string(ratio_clause)),
                  finding(FindingLevel::info, "col.tie_dia", "columns", {0, 2, 3, 4}, "C1، C3",
                          std::string("قطر الكانات 6 مم في 4 صف أعمدة (C1، C3) أقل من 10 مم "
                                      "التي يطلبها ACI لأسياخ حتى 32 مم. ") +
                              std::string(british_practice),
                          "ACI 318-19 بند 25.7.2.2")}));
}

struct TieCase {
    double tie_dia;
    double bar_dia;
    std::string_view closing;
};

class ThinTieClosingTest : public ::testing::TestWithParam<TieCase> {};

// One noted column below a quarter of its largest bar or below 6 mm turns the
// closing text for the whole group.
TEST_P(ThinTieClosingTest, BritishPracticeHoldsForEveryNotedColumn) {
    // C1 has thin ties but meets the quarter rule, 16 / 4 = 4, so the second column alone decides
    // the closing text.
    auto found = column_findings({
        {.mark = "C1", .width = 0.6, .length = 0.6, .main1 = bars(8, 16), .tie_dia = 8},
        {.mark = "C2",
         .width = 0.6,
         .length = 0.6,
         .main1 = bars(8, GetParam().bar_dia),
         .tie_dia = GetParam().tie_dia},
    });
    // Eight 16 mm bars are 1608 mm² on 360000 mm², 0.45%, so C1 also raises a ratio finding that
    // must go before the count.
    std::erase_if(found, [](const Finding& f) { return f.rule != "col.tie_dia"; });
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rows, (std::vector<std::size_t>{0, 1}));
    EXPECT_TRUE(found[0].message.ends_with(GetParam().closing)) << found[0].message;
}

// Equality is enough: 32 / 4 = 8 admits 8, and 24 / 4 = 6 admits 6. 7.9 falls below its quarter;
// 5.5 passes its own, 20 / 4 = 5, but is under 6 mm.
INSTANTIATE_TEST_SUITE_P(Table, ThinTieClosingTest,
                         ::testing::Values(TieCase{8, 32, british_practice},
                                           TieCase{7.9, 32, below_british_practice},
                                           TieCase{6, 24, british_practice},
                                           TieCase{5.5, 20, below_british_practice}));

TEST(ColumnReviewTest, TieDiameterThresholds) {
    // Eight 32 or 33 mm bars on 600 × 600 give about 1.8% or 1.9%, and no spacing is set, so the
    // list is empty unless the tie diameter is noted.
    const auto noted = [](double tie_dia, double bar_dia) {
        return !column_findings(
                    {{.width = 0.6, .length = 0.6, .main1 = bars(8, bar_dia), .tie_dia = tie_dia}})
                    .empty();
    };
    // Up to 32 mm bars, 9.5 already passes for the required 10; above that 12 is needed, and 11.9
    // is noted.
    EXPECT_TRUE(noted(9.4, 32));
    EXPECT_FALSE(noted(9.5, 32));
    EXPECT_TRUE(noted(11.9, 33));
    EXPECT_FALSE(noted(12, 33));
}

TEST(ColumnReviewTest, ColumnWithoutWidthIsPassedOver) {
    // With a width, these ties and this spacing would give findings; without one the row is
    // skipped whole, even from the thin-tie group.
    EXPECT_TRUE(column_findings({{.width = std::nullopt,
                                  .length = 0.3,
                                  .main1 = bars(2, 12),
                                  .tie_dia = 6,
                                  .tie_spacing = 900}})
                    .empty());
}

}  // namespace
}  // namespace zorv::review
