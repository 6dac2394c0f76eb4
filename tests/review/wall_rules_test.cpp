/*
 * Feeds small lists of walls to the review and compares the findings it returns, down to the full
 * Arabic message. Each test describes its walls as WallRow values, wall_findings places them in
 * the project's walls table, and the expected text fixes rounding, units and the order of
 * findings. Thickness is given in metres, while bars, spacings and messages use millimetres, so
 * 0.2 appears as 200.
 */
#include "review/wall_rules.hpp"

#include <gtest/gtest.h>

#include "review_fixtures.hpp"

namespace zorv::review {
namespace {

using testing::finding;
using testing::mesh;

// The members a case sets; the others keep their defaults.
struct WallRow {
    std::string mark = {};
    std::string location = {};
    std::optional<double> thickness = {};
    // Left empty it counts as two faces: W1 below sets none and its message says 2.
    std::optional<double> faces = {};
    model::Mesh vertical = {};
    model::Mesh horizontal = {};

    model::ConcreteWall element() const {
        model::ConcreteWall e{};
        e.mark = mark;
        e.location = location;
        e.thickness = thickness;
        e.faces = faces;
        e.vertical = vertical;
        e.horizontal = horizontal;
        return e;
    }
};

// A row's position in the list is the index its finding carries, counted from zero. The message of
// a wall without a mark counts from one, so index 0 reads as row 1.
std::vector<Finding> wall_findings(const std::vector<WallRow>& rows) {
    return testing::findings_for(&model::Project::walls, "walls", rows);
}

TEST(WallReviewTest, DirectionWithoutSteelIsReportedAtZero) {
    // The vertical bars give 2 x 113 / (200 x 200) = 0.57 %, so only the empty horizontal mesh is
    // reported, and it brings no spacing finding.
    EXPECT_EQ(wall_findings({{.mark = "W1",
                              .location = "جدار سرداب",
                              .thickness = 0.2,
                              .vertical = mesh(12, 200)}}),
              (std::vector<Finding>{finding(
                  FindingLevel::warn, "wall.rho_min", "walls", {0}, "W1",
                  "الحائط الخرساني «W1» (جدار سرداب): نسبة الحديد الأفقي 0% أقل من الحد الأدنى "
                  "0.2% (2 وجه، سماكة 200 مم).",
                  "ACI 318-19 جدول 11.6.1")}));
}

// Bars above 16 mm raise both minima: 12 mm at 320 on one face of 250 mm is
// 0.141 %, enough beside bars up to 16 mm, too little beside thicker ones.
TEST(WallReviewTest, BarsAbove16mmRaiseBothMinima) {
    // In the second case, two faces of 12 mm at 400 in 250 mm give 226 / (400 x 250) = 0.226 %,
    // printed as 0.23. That passes the usual 0.2 % but not the 0.25 % that the 20 mm vertical bars
    // bring in.
    const struct {
        std::vector<WallRow> walls;
        std::vector<std::size_t> rows;
        std::string message;
    } cases[] = {
        {{{.thickness = 0.25, .faces = 1, .vertical = mesh(12, 320), .horizontal = mesh(20, 200)},
          {.thickness = 0.25, .faces = 1, .vertical = mesh(12, 320), .horizontal = mesh(16, 130)}},
         {0},
         "الحائط الخرساني الصف 1: نسبة الحديد الرأسي 0.14% أقل من الحد الأدنى 0.15% (1 وجه، "
         "سماكة 250 مم)."},
        // Zero faces count as two.
        {{{.thickness = 0.25, .faces = 0, .vertical = mesh(20, 200), .horizontal = mesh(12, 400)}},
         {0},
         "الحائط الخرساني الصف 1: نسبة الحديد الأفقي 0.23% أقل من الحد الأدنى 0.25% (2 وجه، "
         "سماكة 250 مم)."},
    };
    for (const auto& c : cases) {
        const auto found = wall_findings(c.walls);
        // Stops the test here on a wrong count, because found[0] is read next.
        ASSERT_EQ(found.size(), 1u) << c.message;
        EXPECT_EQ(found[0].rows, c.rows);
        EXPECT_EQ(found[0].message, c.message);
    }
}

TEST(WallReviewTest, SpacingLimitIsThreeThicknesses) {
    // Three times 120 mm is 360 mm. The vertical 370 is over it, while the horizontal 360.5 is let
    // through, so half a millimetre of excess is not reported.
    const auto found = wall_findings({{.mark = "W2",
                                       .thickness = 0.12,
                                       .vertical = mesh(10, 370),
                                       .horizontal = mesh(10, 360.5)}});
    EXPECT_EQ(found,
              (std::vector<Finding>{finding(
                  FindingLevel::warn, "wall.spacing", "walls", {0}, "W2",
                  "الحائط الخرساني «W2»: تباعد الحديد الرأسي 370 مم أكبر من الحد الأقصى 360 مم.",
                  "ACI 318-19 بند 11.7.2.1")}));
}

TEST(WallReviewTest, RatiosComeBeforeSpacings) {
    // Two faces of 8 mm at 500 in 300 mm give about 0.07 %, too little in both directions. Three
    // thicknesses would allow 900 mm, so the spacing findings come from a second limit that lies
    // below 500 mm.
    const auto found =
        wall_findings({{.thickness = 0.3, .vertical = mesh(8, 500), .horizontal = mesh(8, 500)}});
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].rule, "wall.rho_min");
    EXPECT_NE(found[0].message.find("الرأسي"), std::string::npos);
    EXPECT_EQ(found[1].rule, "wall.rho_min");
    EXPECT_NE(found[1].message.find("الأفقي"), std::string::npos);
    EXPECT_EQ(found[2].rule, "wall.spacing");
    EXPECT_NE(found[2].message.find("الرأسي 500"), std::string::npos);
    EXPECT_EQ(found[3].rule, "wall.spacing");
    EXPECT_NE(found[3].message.find("الأفقي 500"), std::string::npos);
}

TEST(WallReviewTest, WallWithoutThicknessOrCompleteMeshIsPassedOver) {
    // The second wall has a diameter without spacing one way and a spacing without diameter the
    // other. W1 differs: its one complete mesh is enough for the empty one to count as 0 %.
    EXPECT_TRUE(wall_findings({
                                  {.thickness = std::nullopt, .vertical = mesh(8, 500)},
                                  {.thickness = 0.2,
                                   .vertical = {12, std::nullopt},
                                   .horizontal = {std::nullopt, 200}},
                              })
                    .empty());
}

}  // namespace
}  // namespace zorv::review
