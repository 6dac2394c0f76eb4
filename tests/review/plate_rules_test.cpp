#include "review/plate_rules.hpp"

#include <gtest/gtest.h>

#include "review_fixtures.hpp"

namespace zorv::review {
namespace {

using testing::finding;
using testing::findings_of;
using testing::make;
using testing::mesh;
using testing::quiet_project;
using testing::rules_of;

constexpr std::string_view as_min_clause = "ACI 318-19 بند 7.6.1.1 / 8.6.1.1 / 24.4.3.2";
constexpr std::string_view spacing_clause = "ACI 318-19 بند 7.7.2.3 / 24.4.3.3";

std::vector<Finding> slab_findings(std::vector<model::Slab> slabs) {
    model::Project project = quiet_project();
    project.slabs = std::move(slabs);
    return findings_of(project, "slabs");
}

TEST(SlabReviewTest, ShortDirectionAgainstMinimumSteel) {
    // X: 10 mm at 200 gives 393 mm2/m against 0.98 · 270; Y: 8 mm at 250 gives 201.
    const auto found = slab_findings({make<model::Slab>([&](auto& r) {
        r.mark = "S1";
        r.kind = "سقف مصمت";
        r.floor = "الأول";
        r.thickness = 0.15;
        r.bot_x = mesh(10, 200);
        r.bot_y = mesh(8, 250);
    })});
    EXPECT_EQ(found, (std::vector<Finding>{finding(
                         FindingLevel::warn, "plate.as_min", "slabs", {0}, "S1",
                         "البلاطة «S1» (الأول): حديد الاتجاه Y (201 مم²/م) أقل من الحد الأدنى "
                         "0.0018 × السماكة = 270 مم²/م (سماكة 150 مم).",
                         std::string(as_min_clause))}));
}

TEST(SlabReviewTest, BottomAndTopMeshesOfADirectionCountTogether) {
    const model::Slab bottom_only = make<model::Slab>([&](auto& r) {
        r.thickness = 0.15;
        r.bot_x = mesh(8, 250);
        r.bot_y = mesh(12, 100);
    });
    model::Slab both_layers = bottom_only;
    both_layers.top_x = mesh(8, 250);
    const auto found = slab_findings({bottom_only, both_layers});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rows, std::vector<std::size_t>{0});
    EXPECT_EQ(found[0].message,
              "البلاطة الصف 1: حديد الاتجاه X (201 مم²/م) أقل من الحد الأدنى 0.0018 × السماكة = "
              "270 مم²/م (سماكة 150 مم).");
}

TEST(SlabReviewTest, DirectionWithoutSteelAndRaftName) {
    const auto found = slab_findings({make<model::Slab>([&](auto& r) {
        r.kind = "لبشة";
        r.floor = "السرداب";
        r.thickness = 0.6;
        r.bot_x = mesh(16, 150);
    })});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].message,
              "اللبشة الصف 1 (السرداب): حديد الاتجاه Y (لا يوجد) أقل من الحد الأدنى 0.0018 × "
              "السماكة = 1080 مم²/م (سماكة 600 مم).");
}

TEST(SlabReviewTest, RowsThatAreNotReviewed) {
    const model::Mesh sparse = mesh(6, 600);
    EXPECT_TRUE(slab_findings({
                                  make<model::Slab>([&](auto& r) {
                                      r.kind = "بلاطة على التربة";
                                      r.thickness = 0.15;
                                      r.bot_x = sparse;
                                  }),
                                  make<model::Slab>([&](auto& r) {
                                      r.kind = "بلاطة على التربة معدلة";
                                      r.thickness = 0.15;
                                      r.bot_x = sparse;
                                  }),
                                  make<model::Slab>([&](auto& r) {
                                      r.thickness = std::nullopt;
                                      r.bot_x = sparse;
                                  }),
                                  make<model::Slab>([&](auto& r) {
                                      r.thickness = 0;
                                      r.bot_x = sparse;
                                  }),
                                  make<model::Slab>([&](auto& r) {
                                      r.thickness = 0.15;
                                      r.bot_x.dia = 10;
                                      r.top_y.spacing = 100;
                                  }),
                                  make<model::Slab>([&](auto& r) {
                                      r.thickness = 0.15;
                                      r.bot_x = mesh(0, 100);
                                  }),
                              })
                    .empty());
}

TEST(SlabReviewTest, SpacingOfEachMeshInOrder) {
    const auto found = slab_findings({make<model::Slab>([&](auto& r) {
        r.mark = "S2";
        r.thickness = 0.3;
        r.bot_x = mesh(16, 460);
        r.bot_y = mesh(16, 450.5);
        r.top_x = mesh(16, 451);
        r.top_y = mesh(16, 500);
    })});
    ASSERT_EQ(rules_of(found),
              (std::vector<std::string>{"plate.spacing", "plate.spacing", "plate.spacing"}));
    EXPECT_EQ(found[0], finding(FindingLevel::warn, "plate.spacing", "slabs", {0}, "S2",
                                "البلاطة «S2»: تباعد الحديد السفلي X 460 مم أكبر من الحد الأقصى "
                                "450 مم (الأقل من 3 × السماكة و 450 مم).",
                                std::string(spacing_clause)));
    EXPECT_NE(found[1].message.find("الحديد العلوي X 451 مم"), std::string::npos);
    EXPECT_NE(found[2].message.find("الحديد العلوي Y 500 مم"), std::string::npos);
}

TEST(SlabReviewTest, ThinSlabSpacingLimitIsThreeThicknesses) {
    // A spacing without a diameter is not a mesh to test.
    const auto found = slab_findings({make<model::Slab>([&](auto& r) {
        r.thickness = 0.1;
        r.bot_x = mesh(12, 310);
        r.bot_y = mesh(12, 300.5);
        r.top_x.spacing = 900;
    })});
    ASSERT_EQ(rules_of(found), std::vector<std::string>{"plate.spacing"});
    EXPECT_EQ(found[0].message,
              "البلاطة الصف 1: تباعد الحديد السفلي X 310 مم أكبر من الحد الأقصى 300 مم (الأقل من "
              "3 × السماكة و 450 مم).");
}

TEST(SlabReviewTest, SameFaultUnderTheSameLabelMerges) {
    const model::Slab faulty = make<model::Slab>([&](auto& r) {
        r.mark = "S1";
        r.floor = "الأرضي";
        r.thickness = 0.15;
        r.bot_x = mesh(8, 250);
        r.bot_y = mesh(8, 250);
    });
    model::Slab other_floor = faulty;
    other_floor.floor = "الأول";
    const auto found = slab_findings({faulty, other_floor, faulty});
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].rows, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(found[1].rows, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(found[2].rows, std::vector<std::size_t>{1});
    EXPECT_EQ(found[3].rows, std::vector<std::size_t>{1});
}

std::vector<Finding> footing_findings(model::Footing footing) {
    model::Project project = quiet_project();
    project.footings.push_back(std::move(footing));
    return findings_of(project, "footings");
}

TEST(FootingReviewTest, OnlyBottomMeshesAreHeldToTheSpacingLimit) {
    // h = 100: the limit is 300 mm, passed up to 300.5.
    const auto found = footing_findings(make<model::Footing>([&](auto& r) {
        r.mark = "F1";
        r.depth = 0.1;
        r.bot_l = mesh(12, 300.4);
        r.bot_b = mesh(12, 300.6);
        r.top_l = mesh(12, 400);
        r.top_b = mesh(12, 400);
    }));
    EXPECT_EQ(found, (std::vector<Finding>{finding(
                         FindingLevel::warn, "plate.spacing", "footings", {0}, "F1",
                         "القاعدة «F1»: تباعد الحديد السفلي العرضي 300.6 مم أكبر من الحد الأقصى "
                         "300 مم (الأقل من 3 × السماكة و 450 مم).",
                         std::string(spacing_clause))}));
}

TEST(FootingReviewTest, MinimumSteelPerDirection) {
    const auto found = footing_findings(make<model::Footing>([&](auto& r) {
        r.kind = "قاعدة منفصلة";
        r.depth = 0.5;
        r.bot_l = mesh(16, 200);
        r.bot_b = mesh(12, 200);
    }));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].message,
              "القاعدة الصف 1: حديد الاتجاه العرضي (565 مم²/م) أقل من الحد الأدنى 0.0018 × "
              "السماكة = 900 مم²/م (سماكة 500 مم).");
    // The top mesh of the direction makes up the rest.
    EXPECT_TRUE(footing_findings(make<model::Footing>([&](auto& r) {
                    r.depth = 0.5;
                    r.bot_l = mesh(16, 200);
                    r.bot_b = mesh(12, 200);
                    r.top_b = mesh(10, 200);
                })).empty());
}

TEST(FootingReviewTest, FootingWithoutDepthOrMeshIsPassedOver) {
    EXPECT_TRUE(footing_findings(make<model::Footing>([&](auto& r) {
                    r.depth = std::nullopt;
                    r.bot_l = mesh(8, 500);
                })).empty());
    EXPECT_TRUE(footing_findings(make<model::Footing>([&](auto& r) {
                    r.depth = 0.5;
                    r.bot_l.dia = 12;
                })).empty());
}

TEST(StairReviewTest, DistributionSteelAloneAndMainSpacing) {
    model::Project project = quiet_project();
    // Main: 16 mm at 460 plus the top 8 mm at 500 pass the minimum; the top
    // mesh's spacing is not tested.
    project.stairs.push_back(make<model::Stair>([&](auto& r) {
        r.mark = "ST1";
        r.floor = "الأرضي";
        r.kind = "قلبة";
        r.thickness = 0.15;
        r.main = mesh(16, 460);
        r.dist = mesh(8, 300);
        r.top = mesh(8, 500);
    }));
    EXPECT_EQ(findings_of(project, "stairs"),
              (std::vector<Finding>{
                  finding(FindingLevel::warn, "plate.as_min", "stairs", {0}, "ST1",
                          "السلم «ST1» (الأرضي): حديد الاتجاه الثانوي (التوزيع) (168 مم²/م) أقل "
                          "من الحد الأدنى 0.0018 × السماكة = 270 مم²/م (سماكة 150 مم).",
                          std::string(as_min_clause)),
                  finding(FindingLevel::warn, "plate.spacing", "stairs", {0}, "ST1",
                          "السلم «ST1» (الأرضي): تباعد الحديد الرئيسي 460 مم أكبر من الحد الأقصى "
                          "450 مم (الأقل من 3 × السماكة و 450 مم).",
                          std::string(spacing_clause))}));
}

TEST(StairReviewTest, MainDirectionCountsTheTopMesh) {
    model::Project project = quiet_project();
    project.stairs.push_back(make<model::Stair>([&](auto& r) {
        r.thickness = 0.15;
        r.main = mesh(8, 300);
        r.dist = mesh(10, 200);
    }));
    project.stairs.push_back(make<model::Stair>([&](auto& r) {
        r.thickness = 0.15;
        r.main = mesh(8, 300);
        r.dist = mesh(10, 200);
        r.top = mesh(8, 500);
    }));
    const auto found = findings_of(project, "stairs");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].message,
              "السلم الصف 1: حديد الاتجاه الرئيسي (168 مم²/م) أقل من الحد الأدنى 0.0018 × "
              "السماكة = 270 مم²/م (سماكة 150 مم).");
}

}  // namespace
}  // namespace zorv::review
