#include "review/column_rules.hpp"

#include <gtest/gtest.h>

#include "review_fixtures.hpp"

namespace zorv::review {
namespace {

using testing::bars;
using testing::finding;
using testing::findings_of;
using testing::make;
using testing::quiet_project;
using testing::rules_of;

constexpr std::string_view ratio_clause = "ACI 318-19 بند 10.6.1.1";
constexpr std::string_view british_practice =
    "مقبول في BS 8110 (الكانة لا تقل عن ربع قطر أكبر سيخ ولا عن 6 مم) — المتّبع في الكويت والخليج.";
constexpr std::string_view below_british_practice =
    "وبعضها أقل من ربع قطر أكبر سيخ أيضاً (BS 8110) — راجع التصميم.";

std::vector<Finding> column_findings(std::vector<model::Column> columns) {
    model::Project project = quiet_project();
    project.columns = std::move(columns);
    return findings_of(project, "columns");
}

TEST(ColumnReviewTest, SteelRatioBands) {
    const auto found = column_findings({
        make<model::Column>([&](auto& r) {
            r.mark = "C1";
            r.floor = "الأرضي";
            r.width = 0.3;
            r.length = 0.3;
            r.main1 = bars(4, 12);
        }),
        make<model::Column>([&](auto& r) {
            r.width = 0.2;
            r.length = 0.2;
            r.main1 = bars(4, 12);
            r.main2 = bars(4, 12);
        }),
        make<model::Column>([&](auto& r) {
            r.width = 0.2;
            r.length = 0.2;
            r.main1 = bars(8, 24);
        }),
        make<model::Column>([&](auto& r) {
            r.width = 0.2;
            r.length = 0.2;
            r.main1 = bars(4, 25);
        }),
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
    const auto found = column_findings({
        make<model::Column>([&](auto& r) {
            r.mark = "C3";
            r.shape = "دائري";
            r.width = 0.5;
            r.length = 0.2;
            r.main1 = bars(6, 12);
        }),
        make<model::Column>([&](auto& r) {
            r.width = 0.3;
            r.main1 = bars(4, 12);
        }),
    });
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].message,
              "العمود «C3»: نسبة التسليح الرئيسي 0.35% أقل من الحد الأدنى 1% (حديد 679 مم² على "
              "مقطع 196350 مم²).");
    EXPECT_NE(found[1].message.find("(حديد 452 مم² على مقطع 90000 مم²)"), std::string::npos);
}

TEST(ColumnReviewTest, BarCountMinimumByShape) {
    const auto found = column_findings({
        make<model::Column>([&](auto& r) {
            r.mark = "C2";
            r.shape = "دائري";
            r.width = 0.4;
            r.main1 = bars(5, 20);
        }),
        make<model::Column>([&](auto& r) {
            r.width = 0.3;
            r.length = 0.3;
            r.main1 = bars(5, 20);
        }),
        make<model::Column>([&](auto& r) {
            r.width = 0.3;
            r.length = 0.3;
            r.main1 = bars(3, 25);
        }),
        // A shape text other than the exact circular one is rectangular.
        make<model::Column>([&](auto& r) {
            r.shape = "دائري ";
            r.width = 0.3;
            r.length = 0.3;
            r.main1 = bars(5, 20);
        }),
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
    const auto found = column_findings({
        make<model::Column>([&](auto& r) {
            r.mark = "C1";
            r.width = 0.3;
            r.length = 0.3;
            r.main1 = bars(8, 16);
            r.tie_dia = 8;
            r.tie_spacing = 300;
        }),
        make<model::Column>([&](auto& r) {
            r.width = 0.4;
            r.length = 0.25;
            r.main1 = bars(4, 20);
            r.tie_spacing = 260;
        }),
        // The smaller of two bar sizes sets 16 d: 16 × 12 = 192.
        make<model::Column>([&](auto& r) {
            r.width = 0.4;
            r.length = 0.4;
            r.main1 = bars(4, 20);
            r.main2 = bars(4, 12);
            r.tie_spacing = 193;
        }),
        // A circular column's least dimension is its diameter, whatever its length.
        make<model::Column>([&](auto& r) {
            r.shape = "دائري";
            r.width = 0.4;
            r.length = 0.2;
            r.main1 = bars(6, 20);
            r.tie_spacing = 320.5;
        }),
    });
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
    const auto found = column_findings({
        make<model::Column>([&](auto& r) {
            r.mark = "C1";
            r.width = 0.4;
            r.length = 0.4;
            r.main1 = bars(8, 16);
            r.tie_dia = 8;
        }),
        make<model::Column>([&](auto& r) {
            r.mark = "C2";
            r.width = 0.4;
            r.length = 0.4;
            r.main1 = bars(8, 16);
            r.tie_dia = 10;
        }),
        make<model::Column>([&](auto& r) {
            r.width = 0.4;
            r.length = 0.4;
            r.main1 = bars(8, 20);
            r.tie_dia = 8;
        }),
        make<model::Column>([&](auto& r) {
            r.mark = "C1";
            r.width = 0.4;
            r.length = 0.4;
            r.main1 = bars(8, 16);
            r.tie_dia = 6;
        }),
        // Bars above 32 mm need 12 mm ties.
        make<model::Column>([&](auto& r) {
            r.mark = "C3";
            r.width = 0.6;
            r.length = 0.6;
            r.main1 = bars(8, 36);
            r.tie_dia = 10;
        }),
        make<model::Column>([&](auto& r) {
            r.mark = "C4";
            r.width = 0.6;
            r.length = 0.6;
            r.main1 = bars(8, 32);
            r.tie_dia = 10;
        }),
        make<model::Column>([&](auto& r) {
            r.mark = "C5";
            r.width = 0.3;
            r.length = 0.3;
            r.main1 = bars(4, 12);
        }),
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
    auto found = column_findings({
        make<model::Column>([&](auto& r) {
            r.mark = "C1";
            r.width = 0.6;
            r.length = 0.6;
            r.main1 = bars(8, 16);
            r.tie_dia = 8;
        }),
        make<model::Column>([&](auto& r) {
            r.mark = "C2";
            r.width = 0.6;
            r.length = 0.6;
            r.main1 = bars(8, GetParam().bar_dia);
            r.tie_dia = GetParam().tie_dia;
        }),
    });
    std::erase_if(found, [](const Finding& f) { return f.rule != "col.tie_dia"; });
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rows, (std::vector<std::size_t>{0, 1}));
    EXPECT_TRUE(found[0].message.ends_with(GetParam().closing)) << found[0].message;
}

INSTANTIATE_TEST_SUITE_P(Table, ThinTieClosingTest,
                         ::testing::Values(TieCase{8, 32, british_practice},
                                           TieCase{7.9, 32, below_british_practice},
                                           TieCase{6, 24, british_practice},
                                           TieCase{5.5, 20, below_british_practice}));

TEST(ColumnReviewTest, TieDiameterThresholds) {
    const auto noted = [](double tie_dia, double bar_dia) {
        return !column_findings({make<model::Column>([&](auto& r) {
                    r.width = 0.6;
                    r.length = 0.6;
                    r.main1 = bars(8, bar_dia);
                    r.tie_dia = tie_dia;
                })}).empty();
    };
    EXPECT_TRUE(noted(9.4, 32));
    EXPECT_FALSE(noted(9.5, 32));
    EXPECT_TRUE(noted(11.9, 33));
    EXPECT_FALSE(noted(12, 33));
}

TEST(ColumnReviewTest, ColumnWithoutWidthIsPassedOver) {
    EXPECT_TRUE(column_findings({make<model::Column>([&](auto& r) {
                    r.width = std::nullopt;
                    r.length = 0.3;
                    r.main1 = bars(2, 12);
                    r.tie_dia = 6;
                    r.tie_spacing = 900;
                })}).empty());
}

}  // namespace
}  // namespace zorv::review
