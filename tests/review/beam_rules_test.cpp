/*
 * Builds beams and tie beams with known sections and checks the findings for their list. Expected
 * values follow one chain: cover, stirrup and half a bar diameter give the effective depth d,
 * which sets both the spacing limit and the minimum steel area. Where both findings appear, the
 * spacing one comes first, and the cases index by that order. Sections are in metres, bars and
 * spacings in millimetres.
 */
#include "review/beam_rules.hpp"

#include <gtest/gtest.h>

#include "review_fixtures.hpp"

namespace zorv::review {
namespace {

using testing::bars;
using testing::extra;
using testing::finding;
using testing::findings_of;
using testing::make;
using testing::quiet_project;
using testing::rules_of;

constexpr std::string_view stirrup_clause = "ACI 318-19 بند 9.7.6.2.2";
constexpr std::string_view as_min_clause = "ACI 318-19 بند 9.6.1.2";

void set_grade(model::Settings& settings, std::string_view element, std::string grade) {
    // The grade is replaced in each row whose element matches; a name that matches no row changes
    // nothing and gives no failure.
    for (auto& row : settings.elem_grade)
        if (row.element == element) row.grade = grade;
}

// 250 × 600 with 30 mm cover, 8 mm stirrups and two 12 mm bottom bars:
// d = 600 − 30 − 8 − 6 = 556.
model::Project beam_project(model::Beam beam) {
    model::Project project = quiet_project();
    project.settings.cov_b = 30;
    project.beams.push_back(std::move(beam));
    return project;
}

const model::Beam example_beam = make<model::Beam>([](auto& r) {
    r.mark = "B1";
    r.width = 0.25;
    r.depth = 0.6;
    r.bot1 = bars(2, 12);
    r.stirrup.dia = 8;
    r.stirrup.spacing = 300;
});

TEST(BeamReviewTest, StirrupSpacingAndMinimumSteel) {
    // Spacing: d/2 = 278 is below the 600 cap, and 300 exceeds it. Steel: 2 × π/4 × 12² = 226,
    // against 1.4/420 × 250 × 556 = 463.
    EXPECT_EQ(
        findings_of(beam_project(example_beam), "beams"),
        (std::vector<Finding>{
            finding(FindingLevel::warn, "beam.stirrup_spacing", "beams", {0}, "B1",
                    "الكمرة «B1»: تباعد الكانات 300 مم أكبر من الحد الأقصى 278 مم (d/2 حيث d ≈ 556 "
                    "مم، وبحد أقصى 600 مم). إذا كان القص كبيراً فالحد نصف ذلك.",
                    std::string(stirrup_clause)),
            finding(FindingLevel::warn, "beam.as_min", "beams", {0}, "B1",
                    "الكمرة «B1»: حديد الشد (السفلي) 226 مم² أقل من الحد الأدنى 463 مم² (= 1.4/420 "
                    "× 250 × 556؛ f'c ≈ 24 ميجاباسكال، fy = 420). يُستثنى إذا كان الحديد لا يقل "
                    "عن 4/3 المطلوب بالتصميم (بند 9.6.1.3).",
                    std::string(as_min_clause))}));
}

// The larger of 1.4/fy and 0.25√f'c/fy governs. At f'c 39.23, 0.25 × 6.26 = 1.57 passes 1.4 and
// gives 518; at about 24 it is near 1.2, so the case above uses 1.4.
TEST(BeamReviewTest, StrongConcreteTakesTheSquareRootFactor) {
    model::Project project = beam_project(example_beam);
    set_grade(project.settings, "الكمرات", "K500");
    const auto found = findings_of(project, "beams");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(
        found[1].message,
        "الكمرة «B1»: حديد الشد (السفلي) 226 مم² أقل من الحد الأدنى 518 مم² (= 0.25√39.23/420 "
        "× 250 × 556؛ f'c ≈ 39 ميجاباسكال، fy = 420). يُستثنى إذا كان الحديد لا يقل عن 4/3 "
        "المطلوب بالتصميم (بند 9.6.1.3).");
}

TEST(BeamReviewTest, UnreadableGradeUsesK300) {
    const std::string expected = findings_of(beam_project(example_beam), "beams")[1].message;
    // Number parsers can accept inf and NaN, a negative strength has no square root, and C30 lacks
    // the K. Each must give the message of the unchanged project, with f'c ≈ 24.
    for (const char* grade : {"Kinf", "KNaN", "C30", "K-300"}) {
        model::Project project = beam_project(example_beam);
        set_grade(project.settings, "الكمرات", grade);
        EXPECT_EQ(findings_of(project, "beams")[1].message, expected) << grade;
    }
}

TEST(BeamReviewTest, BarWithoutDiameterCountsAsHalfOf16mm) {
    // No area, so no minimum-steel finding; d = 600 − 30 − 8 − 8 = 554.
    model::Beam beam = example_beam;
    // The assumed 16 mm enters d but not the area: the limit moves from 278 to 554 / 2 = 277.
    beam.bot1 = model::Bars{2, std::nullopt};
    beam.floor = "الأول";
    const auto found = findings_of(beam_project(beam), "beams");
    ASSERT_EQ(rules_of(found), std::vector<std::string>{"beam.stirrup_spacing"});
    EXPECT_EQ(found[0].message,
              "الكمرة «B1» (الأول): تباعد الكانات 300 مم أكبر من الحد الأقصى 277 مم (d/2 حيث d ≈ "
              "554 مم، وبحد أقصى 600 مم). إذا كان القص كبيراً فالحد نصف ذلك.");
}

// 300 × 700, 30 mm cover, 10 mm stirrups, 16 mm bars: d = 652, smax 326,
// As,min 652.
model::Beam continuous_beam() {
    // 1.4/420 is 1/300, so at a width of 300 mm the minimum area in mm² has the same number as d
    // in mm. Stirrups at 150 are well inside the limit, so a case must widen them to get a spacing
    // finding.
    return make<model::Beam>([&](auto& r) {
        r.mark = "B2";
        r.floor = "الأول";
        r.width = 0.3;
        r.depth = 0.7;
        r.top1 = bars(2, 16);
        r.bot1 = bars(2, 16);
        r.stirrup.dia = 10;
        r.stirrup.spacing = 150;
    });
}

model::BeamPart part(model::BeamPartKind kind) {
    return make<model::BeamPart>([&](auto& r) { r.kind = kind; });
}

TEST(BeamReviewTest, SpansTakeTheWeakestSpanAndTheWidestStirrups) {
    model::Beam beam = continuous_beam();
    beam.parts = {part(model::BeamPartKind::Support), part(model::BeamPartKind::Span),
                  part(model::BeamPartKind::Span), part(model::BeamPartKind::Cantilever)};
    // This span has 402 + 226 = 628 mm² and the next, without extras, 402; the finding must show
    // the weaker 402. The 330 spacing is the widest among the spans and just over 326.
    beam.parts[1].extras.bot1 = extra(2, 12);
    beam.parts[1].stirrup.spacing = 330;
    // A cantilever neither weakens the spans nor widens their stirrups.
    beam.parts[3].stirrup.spacing = 500;
    const auto found = findings_of(beam_project(beam), "beams");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].message,
              "الكمرة «B2» (الأول): تباعد الكانات 330 مم أكبر من الحد الأقصى 326 مم (d/2 حيث d ≈ "
              "652 مم، وبحد أقصى 600 مم). إذا كان القص كبيراً فالحد نصف ذلك.");
    EXPECT_EQ(found[1].message,
              "الكمرة «B2» (الأول): حديد الشد (السفلي في البحر) 402 مم² أقل من الحد الأدنى 652 مم² "
              "(= 1.4/420 × 300 × 652؛ f'c ≈ 24 ميجاباسكال، fy = 420). يُستثنى إذا كان الحديد لا "
              "يقل عن 4/3 المطلوب بالتصميم (بند 9.6.1.3).");
}

TEST(BeamReviewTest, CantileversTakeTheWeakestCantileverAndTheBeamStirrups) {
    model::Beam beam = continuous_beam();
    // The strong bottom steel, 1257 mm², must not hide a weak cantilever top, and d must come from
    // the 16 mm top bars: 652, where 20 mm bars would give 650.
    beam.bot1 = bars(4, 20);
    beam.parts = {part(model::BeamPartKind::Cantilever), part(model::BeamPartKind::Support),
                  part(model::BeamPartKind::Cantilever)};
    // The cantilevers hold 402 + 226 = 628 and, through top2, 402 + 157 = 559; the weaker is
    // reported. The 500 spacing set on this part is ignored, so the beam's own 150 raises no
    // finding.
    beam.parts[0].extras.top1 = extra(2, 12);
    beam.parts[0].stirrup.spacing = 500;
    beam.parts[2].extras.top2 = extra(2, 10);
    const auto found = findings_of(beam_project(beam), "beams");
    ASSERT_EQ(rules_of(found), std::vector<std::string>{"beam.as_min"});
    EXPECT_NE(found[0].message.find("حديد الشد (العلوي في الكابولي) 559 مم² أقل من الحد الأدنى 652 "
                                    "مم²"),
              std::string::npos)
        << found[0].message;
}

TEST(BeamReviewTest, BeamWithoutPartsIsTestedOnItsLargerFace) {
    // Three 14 mm bars are 462 mm² and two are 308. The last case has equal faces, and the bottom
    // is then the one named.
    struct Case {
        model::Bars top;
        model::Bars bottom;
        std::string_view tension;
    };
    // 14 mm bars: d = 700 − 30 − 10 − 7 = 653.
    for (const Case& c : {Case{bars(3, 14), bars(2, 14), "(العلوي) 462 مم²"},
                          Case{bars(2, 14), bars(3, 14), "(السفلي) 462 مم²"},
                          Case{bars(2, 14), bars(2, 14), "(السفلي) 308 مم²"}}) {
        model::Beam beam = continuous_beam();
        beam.top1 = c.top;
        beam.bot1 = c.bottom;
        const auto found = findings_of(beam_project(beam), "beams");
        ASSERT_EQ(found.size(), 1u);
        EXPECT_NE(found[0].message.find(std::string("حديد الشد ") + std::string(c.tension) +
                                        " أقل من الحد الأدنى 653 مم²"),
                  std::string::npos)
            << found[0].message;
    }
}

TEST(BeamReviewTest, RowsWithoutSectionOrEffectiveDepthArePassedOver) {
    model::Project project = quiet_project();
    // This row breaks both rules, with spacing 900 and just 157 mm² of steel. The copies below
    // keep those faults, so their silence comes from being passed over.
    const model::Beam faulty = make<model::Beam>([&](auto& r) {
        r.width = 0.25;
        r.depth = 0.6;
        r.bot1 = bars(2, 10);
        r.stirrup.spacing = 900;
    });
    model::Beam no_width = faulty;
    no_width.width.reset();
    model::Beam flat = faulty;
    flat.depth = 0.04;  // 40 − 40 − 5 leaves no effective depth
    project.beams = {no_width, flat, faulty};
    const auto found = findings_of(project, "beams");
    ASSERT_EQ(found.size(), 2u);
    // Rows are positions in project.beams, counting those passed over, so the third beam is 2.
    EXPECT_EQ(found[0].rows, std::vector<std::size_t>{2});
    EXPECT_EQ(found[1].rows, std::vector<std::size_t>{2});
}

// Tie beams take their own cover and grade, have no floor in their label and
// are tested on the smaller face, the bottom when both are equal.
TEST(TieBeamReviewTest, SmallerFaceWithOwnCoverAndGrade) {
    model::Project project = quiet_project();
    set_grade(project.settings, "الشناجات", "K350");
    // A different grade for beams shows which row is read: K500 would give f'c 39 and the square
    // root factor, while K350 gives 27.
    set_grade(project.settings, "الكمرات", "K500");
    // With a cover of 50, d = 500 − 50 − 8 − 7 = 435.
    project.tie_beams.push_back(make<model::TieBeam>([&](auto& r) {
        r.mark = "TB1";
        r.width = 0.3;
        r.depth = 0.5;
        r.top = bars(2, 14);
        r.bot = bars(2, 14);
        r.stirrup.dia = 8;
        r.stirrup.spacing = 250;
    }));
    EXPECT_EQ(
        findings_of(project, "tie_beams"),
        (std::vector<Finding>{
            finding(FindingLevel::warn, "beam.stirrup_spacing", "tie_beams", {0}, "TB1",
                    "الشناجة «TB1»: تباعد الكانات 250 مم أكبر من الحد الأقصى 217 مم (d/2 حيث d ≈ "
                    "435 مم، وبحد أقصى 600 مم). إذا كان القص كبيراً فالحد نصف ذلك.",
                    std::string(stirrup_clause)),
            finding(FindingLevel::warn, "beam.as_min", "tie_beams", {0}, "TB1",
                    "الشناجة «TB1»: حديد الشد (السفلي) 308 مم² أقل من الحد الأدنى 435 مم² (= "
                    "1.4/420 × 300 × 435؛ f'c ≈ 27 ميجاباسكال، fy = 420). يُستثنى إذا كان الحديد "
                    "لا يقل عن 4/3 المطلوب بالتصميم (بند 9.6.1.3).",
                    std::string(as_min_clause))}));
}

TEST(TieBeamReviewTest, WeakerTopFaceWithItsExtraBars) {
    model::Project project = quiet_project();
    // Top 2 × 12 + 1 × 12 = 339 against a bottom of 2 × 16; d = 500 − 50 − 6 = 444.
    project.tie_beams.push_back(make<model::TieBeam>([&](auto& r) {
        r.width = 0.3;
        r.depth = 0.5;
        r.top = bars(2, 12);
        r.bot = bars(2, 16);
        r.extra_top.n = 1;
        r.extra_top.dia = 12;
    }));
    const auto found = findings_of(project, "tie_beams");
    // The bottom's 402 mm² is also below 444, yet the weaker face alone is reported. No mark is
    // set, so the label falls back to the row number counted from 1.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].message.find("الشناجة الصف 1: حديد الشد (العلوي) 339 مم² أقل من الحد الأدنى "
                                    "444 مم² (= 1.4/420 × 300 × 444؛"),
              std::string::npos)
        << found[0].message;
}

}  // namespace
}  // namespace zorv::review
