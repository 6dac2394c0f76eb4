#include "review/wall_rules.hpp"

#include <gtest/gtest.h>

#include "review_fixtures.hpp"

namespace zorv::review {
namespace {

using testing::finding;
using testing::findings_of;
using testing::make;
using testing::mesh;
using testing::quiet_project;

std::vector<Finding> wall_findings(std::vector<model::ConcreteWall> walls) {
    model::Project project = quiet_project();
    project.walls = std::move(walls);
    return findings_of(project, "walls");
}

TEST(WallReviewTest, DirectionWithoutSteelIsReportedAtZero) {
    EXPECT_EQ(wall_findings({make<model::ConcreteWall>([&](auto& r) {
                  r.mark = "W1";
                  r.location = "جدار سرداب";
                  r.thickness = 0.2;
                  r.vertical = mesh(12, 200);
              })}),
              (std::vector<Finding>{finding(
                  FindingLevel::warn, "wall.rho_min", "walls", {0}, "W1",
                  "الحائط الخرساني «W1» (جدار سرداب): نسبة الحديد الأفقي 0% أقل من الحد الأدنى "
                  "0.2% (2 وجه، سماكة 200 مم).",
                  "ACI 318-19 جدول 11.6.1")}));
}

// 12 mm at 320 on one face of 250 mm is 0.141 %: enough with bars up to
// 16 mm, too little once a bar is thicker.
TEST(WallReviewTest, BarsAbove16mmRaiseBothMinima) {
    const auto found = wall_findings({
        make<model::ConcreteWall>([&](auto& r) {
            r.thickness = 0.25;
            r.faces = 1;
            r.vertical = mesh(12, 320);
            r.horizontal = mesh(20, 200);
        }),
        make<model::ConcreteWall>([&](auto& r) {
            r.thickness = 0.25;
            r.faces = 1;
            r.vertical = mesh(12, 320);
            r.horizontal = mesh(16, 130);
        }),
    });
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rows, std::vector<std::size_t>{0});
    EXPECT_EQ(found[0].message,
              "الحائط الخرساني الصف 1: نسبة الحديد الرأسي 0.14% أقل من الحد الأدنى 0.15% (1 وجه، "
              "سماكة 250 مم).");
}

TEST(WallReviewTest, HorizontalMinimumWithLargeBars) {
    const auto found = wall_findings({make<model::ConcreteWall>([&](auto& r) {
        r.thickness = 0.25;
        r.faces = 0;
        r.vertical = mesh(20, 200);
        r.horizontal = mesh(12, 400);
    })});
    ASSERT_EQ(found.size(), 1u);
    // Zero faces count as two.
    EXPECT_EQ(found[0].message,
              "الحائط الخرساني الصف 1: نسبة الحديد الأفقي 0.23% أقل من الحد الأدنى 0.25% (2 وجه، "
              "سماكة 250 مم).");
}

TEST(WallReviewTest, SpacingLimitIsThreeThicknesses) {
    const auto found = wall_findings({make<model::ConcreteWall>([&](auto& r) {
        r.mark = "W2";
        r.thickness = 0.12;
        r.vertical = mesh(10, 370);
        r.horizontal = mesh(10, 360.5);
    })});
    EXPECT_EQ(found,
              (std::vector<Finding>{finding(
                  FindingLevel::warn, "wall.spacing", "walls", {0}, "W2",
                  "الحائط الخرساني «W2»: تباعد الحديد الرأسي 370 مم أكبر من الحد الأقصى 360 مم.",
                  "ACI 318-19 بند 11.7.2.1")}));
}

TEST(WallReviewTest, RatiosComeBeforeSpacings) {
    const auto found = wall_findings({make<model::ConcreteWall>([&](auto& r) {
        r.thickness = 0.3;
        r.vertical = mesh(8, 500);
        r.horizontal = mesh(8, 500);
    })});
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
    EXPECT_TRUE(wall_findings({
                                  make<model::ConcreteWall>([&](auto& r) {
                                      r.thickness = std::nullopt;
                                      r.vertical = mesh(8, 500);
                                  }),
                                  make<model::ConcreteWall>([&](auto& r) {
                                      r.thickness = 0.2;
                                      r.vertical.dia = 12;
                                      r.horizontal.spacing = 200;
                                  }),
                              })
                    .empty());
}

}  // namespace
}  // namespace zorv::review
