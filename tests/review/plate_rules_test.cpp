/*
 * Checks the minimum-steel and bar-spacing rules for slabs, footings and stairs. For each element
 * kind a small row struct names only the fields a case needs, its element() builds the model
 * object, and a helper reviews a project holding those rows and returns the findings of that one
 * sheet. The tests compare rule order, row numbers and message text, with steel areas chosen close
 * to the limits. The three kinds share the same limits but differ in which meshes add up and which
 * are tested for spacing.
 */
#include "review/plate_rules.hpp"

#include <gtest/gtest.h>

#include "review_fixtures.hpp"

namespace zorv::review {
namespace {

using testing::finding;
using testing::mesh;
using testing::rules_of;

constexpr std::string_view as_min_clause = "ACI 318-19 بند 7.6.1.1 / 8.6.1.1 / 24.4.3.2";
constexpr std::string_view spacing_clause = "ACI 318-19 بند 7.7.2.3 / 24.4.3.3";

// The members a case sets; the others keep their defaults.
struct SlabRow {
    std::string mark = {};
    std::string kind = {};
    std::string floor = {};
    // In metres, whereas mesh diameters and spacings are in millimetres: 0.15 appears in messages
    // as 150 mm.
    std::optional<double> thickness = {};
    model::Mesh bot_x = {};
    model::Mesh bot_y = {};
    model::Mesh top_x = {};
    model::Mesh top_y = {};

    // Starts from a value-initialised slab, so members not copied here keep the model's defaults
    // and cannot influence a case.
    model::Slab element() const {
        model::Slab e{};
        e.mark = mark;
        e.kind = kind;
        e.floor = floor;
        e.thickness = thickness;
        e.bot_x = bot_x;
        e.bot_y = bot_y;
        e.top_x = top_x;
        e.top_y = top_y;
        return e;
    }
};

std::vector<Finding> slab_findings(const std::vector<SlabRow>& rows) {
    return testing::findings_for(&model::Project::slabs, "slabs", rows);
}

// A mesh gives π/4 × d² × 1000 / spacing per metre: 8 mm at 250 is 50.27 × 4 = 201 mm²/m. The
// minimum is 0.0018 × 1000 × 150 = 270, and a direction passes from 98 % of it, 264.6.
TEST(SlabReviewTest, ShortDirectionAgainstMinimumSteel) {
    // X: 10 mm at 200 gives 393 mm2/m against 0.98 · 270; Y: 8 mm at 250 gives 201.
    const auto found = slab_findings({{.mark = "S1",
                                       .kind = "سقف مصمت",
                                       .floor = "الأول",
                                       .thickness = 0.15,
                                       .bot_x = mesh(10, 200),
                                       .bot_y = mesh(8, 250)}});
    // Comparing the whole list also proves that nothing else is raised: X passes with 393, and
    // spacings of 200 and 250 stay under the 450 mm limit.
    EXPECT_EQ(found, (std::vector<Finding>{finding(
                         FindingLevel::warn, "plate.as_min", "slabs", {0}, "S1",
                         "البلاطة «S1» (الأول): حديد الاتجاه Y (201 مم²/م) أقل من الحد الأدنى "
                         "0.0018 × السماكة = 270 مم²/م (سماكة 150 مم).",
                         std::string(as_min_clause))}));
}

TEST(SlabReviewTest, BottomAndTopMeshesOfADirectionCountTogether) {
    const SlabRow bottom_only = {.thickness = 0.15, .bot_x = mesh(8, 250), .bot_y = mesh(12, 100)};
    SlabRow both_layers = bottom_only;
    // Doubles X to 201 + 201 = 402 mm²/m, above the 264.6 needed, so only row 0 is reported. Row 0
    // has neither mark nor floor, and its message names it by position, counted from one.
    both_layers.top_x = mesh(8, 250);
    const auto found = slab_findings({bottom_only, both_layers});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].rows, std::vector<std::size_t>{0});
    EXPECT_EQ(found[0].message,
              "البلاطة الصف 1: حديد الاتجاه X (201 مم²/م) أقل من الحد الأدنى 0.0018 × السماكة = "
              "270 مم²/م (سماكة 150 مم).");
}

// Once one direction has a usable mesh, an empty direction is reported, with words for "none" in
// place of an area of 0. X has 1340 mm²/m against a minimum of 1080 and passes. The kind given
// here also changes the noun that opens the message.
TEST(SlabReviewTest, DirectionWithoutSteelAndRaftName) {
    const auto found = slab_findings(
        {{.kind = "لبشة", .floor = "السرداب", .thickness = 0.6, .bot_x = mesh(16, 150)}});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].message,
              "اللبشة الصف 1 (السرداب): حديد الاتجاه Y (لا يوجد) أقل من الحد الأدنى 0.0018 × "
              "السماكة = 1080 مم²/م (سماكة 600 مم).");
}

TEST(SlabReviewTest, RowsThatAreNotReviewed) {
    // 6 mm at 600 gives only 47 mm²/m and exceeds the 450 mm spacing limit, so it would raise
    // findings in any row that was reviewed.
    const model::Mesh sparse = mesh(6, 600);
    EXPECT_TRUE(
        slab_findings(
            {
                {.kind = "بلاطة على التربة", .thickness = 0.15, .bot_x = sparse},
                {.kind = "بلاطة على التربة معدلة", .thickness = 0.15, .bot_x = sparse},
                {.thickness = std::nullopt, .bot_x = sparse},
                {.thickness = 0, .bot_x = sparse},
                {.thickness = 0.15, .bot_x = {10, std::nullopt}, .top_y = {std::nullopt, 100}},
                {.thickness = 0.15, .bot_x = mesh(0, 100)},
            })
            .empty());
}

// At 300 mm thickness three times the thickness is 900, so the 450 mm cap governs. Half a
// millimetre of tolerance is allowed: 450.5 passes and 451 does not. Findings come in the order
// bottom X, bottom Y, top X, top Y. Both directions exceed the 540 mm²/m minimum, which keeps
// steel findings out of the list.
TEST(SlabReviewTest, SpacingOfEachMeshInOrder) {
    const auto found = slab_findings({{.mark = "S2",
                                       .thickness = 0.3,
                                       .bot_x = mesh(16, 460),
                                       .bot_y = mesh(16, 450.5),
                                       .top_x = mesh(16, 451),
                                       .top_y = mesh(16, 500)}});
    ASSERT_EQ(rules_of(found),
              (std::vector<std::string>{"plate.spacing", "plate.spacing", "plate.spacing"}));
    EXPECT_EQ(found[0], finding(FindingLevel::warn, "plate.spacing", "slabs", {0}, "S2",
                                "البلاطة «S2»: تباعد الحديد السفلي X 460 مم أكبر من الحد الأقصى "
                                "450 مم (الأقل من 3 × السماكة و 450 مم).",
                                std::string(spacing_clause)));
    EXPECT_NE(found[1].message.find("الحديد العلوي X 451 مم"), std::string::npos);
    EXPECT_NE(found[2].message.find("الحديد العلوي Y 500 مم"), std::string::npos);
}

// Three times 100 mm is 300, below the 450 mm cap. 310 is reported and 300.5 just passes; the
// message states the limit of 300 without the tolerance.
TEST(SlabReviewTest, ThinSlabSpacingLimitIsThreeThicknesses) {
    // A spacing without a diameter is not a mesh to test.
    const auto found = slab_findings({{.thickness = 0.1,
                                       .bot_x = mesh(12, 310),
                                       .bot_y = mesh(12, 300.5),
                                       .top_x = {std::nullopt, 900}}});
    ASSERT_EQ(rules_of(found), std::vector<std::string>{"plate.spacing"});
    EXPECT_EQ(found[0].message,
              "البلاطة الصف 1: تباعد الحديد السفلي X 310 مم أكبر من الحد الأقصى 300 مم (الأقل من "
              "3 × السماكة و 450 مم).");
}

TEST(SlabReviewTest, SameFaultUnderTheSameLabelMerges) {
    const SlabRow faulty = {.mark = "S1",
                            .floor = "الأرضي",
                            .thickness = 0.15,
                            .bot_x = mesh(8, 250),
                            .bot_y = mesh(8, 250)};
    // The floor is part of the label in the message, so the same slab on another floor yields a
    // different message and its findings stay separate.
    SlabRow other_floor = faulty;
    other_floor.floor = "الأول";
    const auto found = slab_findings({faulty, other_floor, faulty});
    // Each row fails in X and in Y with 201 mm²/m. Rows 0 and 2 have identical messages and share
    // two findings, and row 1 adds two of its own.
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].rows, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(found[1].rows, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(found[2].rows, std::vector<std::size_t>{1});
    EXPECT_EQ(found[3].rows, std::vector<std::size_t>{1});
}

// The members a case sets; the others keep their defaults.
struct FootingRow {
    std::string mark = {};
    std::string kind = {};
    // In metres, like the slab thickness: 0.5 gives a minimum of 0.0018 × 1000 × 500 = 900 mm²/m.
    std::optional<double> depth = {};
    model::Mesh bot_l = {};
    model::Mesh bot_b = {};
    model::Mesh top_l = {};
    model::Mesh top_b = {};

    model::Footing element() const {
        model::Footing e{};
        e.mark = mark;
        e.kind = kind;
        e.depth = depth;
        e.bot_l = bot_l;
        e.bot_b = bot_b;
        e.top_l = top_l;
        e.top_b = top_b;
        return e;
    }
};

std::vector<Finding> footing_findings(const std::vector<FootingRow>& rows) {
    return testing::findings_for(&model::Project::footings, "footings", rows);
}

// The top meshes at 400 are over the limit too, and only their position keeps them out. 12 mm at
// about 300 gives roughly 376 mm²/m against a minimum of 180, so no steel finding joins in.
TEST(FootingReviewTest, OnlyBottomMeshesAreHeldToTheSpacingLimit) {
    // h = 100: the limit is 300 mm, passed up to 300.5.
    const auto found = footing_findings({{.mark = "F1",
                                          .depth = 0.1,
                                          .bot_l = mesh(12, 300.4),
                                          .bot_b = mesh(12, 300.6),
                                          .top_l = mesh(12, 400),
                                          .top_b = mesh(12, 400)}});
    EXPECT_EQ(found, (std::vector<Finding>{finding(
                         FindingLevel::warn, "plate.spacing", "footings", {0}, "F1",
                         "القاعدة «F1»: تباعد الحديد السفلي العرضي 300.6 مم أكبر من الحد الأقصى "
                         "300 مم (الأقل من 3 × السماكة و 450 مم).",
                         std::string(spacing_clause))}));
}

// 12 mm at 200 gives 565 mm²/m, under 98 % of 900, which is 882. The other direction has 1005 and
// passes.
TEST(FootingReviewTest, MinimumSteelPerDirection) {
    const auto found = footing_findings(
        {{.kind = "قاعدة منفصلة", .depth = 0.5, .bot_l = mesh(16, 200), .bot_b = mesh(12, 200)}});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].message,
              "القاعدة الصف 1: حديد الاتجاه العرضي (565 مم²/م) أقل من الحد الأدنى 0.0018 × "
              "السماكة = 900 مم²/م (سماكة 500 مم).");
    // The top mesh of the direction makes up the rest.
    EXPECT_TRUE(footing_findings({{.depth = 0.5,
                                   .bot_l = mesh(16, 200),
                                   .bot_b = mesh(12, 200),
                                   .top_b = mesh(10, 200)}})
                    .empty());
}

// Without a depth neither limit can be worked out, so even 8 mm at 500 raises nothing. A mesh
// without a spacing counts as no mesh, and a footing with no mesh at all is not reported as
// lacking steel.
TEST(FootingReviewTest, FootingWithoutDepthOrMeshIsPassedOver) {
    EXPECT_TRUE(footing_findings({{.depth = std::nullopt, .bot_l = mesh(8, 500)}}).empty());
    EXPECT_TRUE(footing_findings({{.depth = 0.5, .bot_l = {12, std::nullopt}}}).empty());
}

// The members a case sets; the others keep their defaults.
struct StairRow {
    std::string mark = {};
    std::string floor = {};
    std::string kind = {};
    std::optional<double> thickness = {};
    model::Mesh main = {};
    model::Mesh dist = {};
    // Adds to the main direction only; the distribution direction must reach the minimum by
    // itself.
    model::Mesh top = {};

    model::Stair element() const {
        model::Stair e{};
        e.mark = mark;
        e.floor = floor;
        e.kind = kind;
        e.thickness = thickness;
        e.main = main;
        e.dist = dist;
        e.top = top;
        return e;
    }
};

std::vector<Finding> stair_findings(const std::vector<StairRow>& rows) {
    return testing::findings_for(&model::Project::stairs, "stairs", rows);
}

// The distribution mesh gives 168 mm²/m. Had the top mesh's 100.5 been added, the sum of 268 would
// have passed the 264.6 needed, so this case shows that it is left out. The steel finding precedes
// the spacing finding.
TEST(StairReviewTest, DistributionSteelAloneAndMainSpacing) {
    // Main: 16 mm at 460 plus the top 8 mm at 500 pass the minimum; the top
    // mesh's spacing is not tested.
    EXPECT_EQ(stair_findings({{.mark = "ST1",
                               .floor = "الأرضي",
                               .kind = "قلبة",
                               .thickness = 0.15,
                               .main = mesh(16, 460),
                               .dist = mesh(8, 300),
                               .top = mesh(8, 500)}}),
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
    const auto found = stair_findings({
        {.thickness = 0.15, .main = mesh(8, 300), .dist = mesh(10, 200)},
        {.thickness = 0.15, .main = mesh(8, 300), .dist = mesh(10, 200), .top = mesh(8, 500)},
    });
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].message,
              "السلم الصف 1: حديد الاتجاه الرئيسي (168 مم²/م) أقل من الحد الأدنى 0.0018 × "
              "السماكة = 270 مم²/م (سماكة 150 مم).");
}

}  // namespace
}  // namespace zorv::review
