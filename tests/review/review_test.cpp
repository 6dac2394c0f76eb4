/*
 * Checks the review of a whole project: the concrete covers in the settings, the fixed order of
 * the sheets, the counts per level and the JSON that write_review produces. Tests build a project
 * in memory, pass it to review and compare the findings and cover references; some call cover_refs
 * directly when only the minimum matters. The default beam cover of 30 mm raises a warning by
 * itself, so tests that want no other findings start from quiet_project, which sets it to 40.
 * Sheet rules are exercised here only for their order, merging and totals.
 */
#include "review/review.hpp"

#include <gtest/gtest.h>

#include "json/writer.hpp"
#include "review/review_json.hpp"
#include "review_fixtures.hpp"

namespace zorv::review {
namespace {

using testing::bars;
using testing::finding;
using testing::make;
using testing::mesh;
using testing::quiet_project;
using testing::rules_of;

constexpr std::string_view cover_clause = "ACI 318-19 جدول 20.5.1.3.1";

TEST(ReviewTest, DefaultProjectHasOnlyTheBeamCoverWarning) {
    const Review result = review(model::Project{});
    EXPECT_EQ(result.code, "ACI 318-19");
    EXPECT_EQ(result.fy, 420);
    EXPECT_EQ(result.findings,
              (std::vector<Finding>{finding(
                  FindingLevel::warn, "set.cover", "settings", {}, "cov_b",
                  "غطاء الكمرات في الإعدادات 30 مم أقل من الحد الأدنى في الكود 40 مم (غير معرّضة "
                  "للطقس ولا ملاصقة للتربة — كمرات وأعمدة). الكميات محسوبة بالقيمة المكتوبة — "
                  "راجعها مع التصميم.",
                  std::string(cover_clause))}));
    EXPECT_EQ(result.errors, 0u);
    EXPECT_EQ(result.warnings, 1u);
    EXPECT_EQ(result.info, 0u);
    // One reference per cover setting, listed whether or not the cover passes; only the beams'
    // entry has a finding.
    ASSERT_EQ(result.refs.size(), 7u);
}

TEST(ReviewTest, DefaultProjectJson) {
    json::Writer writer;
    write_review(writer, review(model::Project{}));
    const std::string why_frames = "غير معرّضة للطقس ولا ملاصقة للتربة — كمرات وأعمدة";
    const std::string why_plates = "غير معرّضة للطقس ولا ملاصقة للتربة — بلاطات وحوائط وسلالم";
    const std::string why_soil = "ملاصقة للتربة أو معرّضة للطقس — أسياخ 16 مم وأقل";
    // Builds the expected JSON of one cover reference. Value and minimum are passed as text
    // because their form is part of the check: doubles are written with a decimal, as in 75.0,
    // while the counts at the end are plain integers.
    const auto ref = [](std::string field, std::string label, std::string value, std::string min,
                        std::string why) {
        return R"({"field":")" + field + R"(","label":")" + label + R"(","value":)" + value +
               R"(,"min":)" + min +
               R"(,"unit":"مم","code_ref":"ACI 318-19 جدول 20.5.1.3.1","why":")" + why + R"("})";
    };
    // The raw literals join without any separator, so a space at the end of a piece belongs to the
    // message. The comparison is on exact text, which fixes the key order as well as the values.
    const std::string expected =
        R"({"code":"ACI 318-19","fy":420.0,"findings":[{"level":"warn","rule":"set.cover",)"
        R"("sheet":"settings","rows":[],"mark":"cov_b","message":"غطاء الكمرات في الإعدادات 30 مم )"
        R"(أقل من الحد الأدنى في الكود 40 مم ()" +
        why_frames +
        R"(). الكميات محسوبة بالقيمة المكتوبة — راجعها مع التصميم.","code_ref":"ACI 318-19 جدول )"
        R"(20.5.1.3.1"}],"refs":[)" +
        ref("cov_f", "غطاء القواعد واللبشة", "75.0", "75.0",
            "مصبوبة على التربة وملاصقة لها دائماً") +
        "," + ref("cov_tb", "غطاء الشناجات", "50.0", "40.0", why_soil) + "," +
        ref("cov_w", "غطاء الحوائط الخرسانية", "40.0", "40.0", why_soil) + "," +
        ref("cov_c", "غطاء الأعمدة", "40.0", "40.0", why_frames) + "," +
        ref("cov_b", "غطاء الكمرات", "30.0", "40.0", why_frames) + "," +
        ref("cov_s", "غطاء البلاطات", "25.0", "20.0", why_plates) + "," +
        ref("cov_st", "غطاء السلالم", "25.0", "20.0", why_plates) +
        R"(],"errors":0,"warnings":1,"info":0})";
    EXPECT_EQ(writer.text(), expected);
}

TEST(ReviewTest, RowsAreWrittenAsIntegers) {
    model::Project project = quiet_project();
    // Two identical slabs produce identical messages and merge, which gives a row list with more
    // than one entry. The list must read [0,1], without the decimals that doubles get.
    project.slabs.assign(2, make<model::Slab>([&](auto& r) {
                             r.mark = "S1";
                             r.thickness = 0.15;
                             r.bot_x = mesh(8, 500);
                         }));
    json::Writer writer;
    write_review(writer, review(project));
    EXPECT_NE(writer.text().find(R"("rows":[0,1])"), std::string::npos) << writer.text();
}

// The column cover is set before the wall cover, yet the wall cover is reported first: the order
// comes from the reference table, not from the assignments.
TEST(CoverTest, EveryCoverBelowItsMinimumInTableOrder) {
    model::Project project;
    model::Settings& s = project.settings;
    s.cov_f = 70;
    s.cov_tb = 35;
    s.cov_c = 30;
    s.cov_w = 25.5;
    // Only 0.01 short of the minimum of 40, which still fails. The message shows 39.99, since
    // rounding to a whole number would make it claim that 40 is less than 40.
    s.cov_b = 39.99;
    s.cov_s = 15;
    s.cov_st = 10;
    const Review result = review(project);
    std::vector<std::string> marks;
    for (const Finding& f : result.findings)
        marks.push_back(f.mark);
    EXPECT_EQ(marks, (std::vector<std::string>{"cov_f", "cov_tb", "cov_w", "cov_c", "cov_b",
                                               "cov_s", "cov_st"}));
    EXPECT_EQ(result.findings[2].message,
              "غطاء الحوائط الخرسانية في الإعدادات 25.5 مم أقل من الحد الأدنى في الكود 40 مم "
              "(ملاصقة للتربة أو معرّضة للطقس — أسياخ 16 مم وأقل). الكميات محسوبة بالقيمة "
              "المكتوبة — راجعها مع التصميم.");
    EXPECT_EQ(result.findings[4].message,
              "غطاء الكمرات في الإعدادات 39.99 مم أقل من الحد الأدنى في الكود 40 مم (غير معرّضة "
              "للطقس ولا ملاصقة للتربة — كمرات وأعمدة). الكميات محسوبة بالقيمة المكتوبة — راجعها "
              "مع التصميم.");
    EXPECT_EQ(result.warnings, 7u);
}

// 1e-10 below 40 lies within the tolerance of 1e-9, so tiny arithmetic differences in a cover
// raise no warning.
TEST(CoverTest, CoverWithinABillionthOfTheMinimumPasses) {
    model::Project project;
    project.settings.cov_b = 40 - 1e-10;
    EXPECT_TRUE(review(project).findings.empty());
}

TEST(CoverTest, BarsAbove16mmRaiseTheSoilCovers) {
    model::Project project = quiet_project();
    // Chosen between the two minimums: 45 passes the 40 mm that holds for bars up to 16 mm and
    // fails the 50 mm that applies once a 20 mm bar is present.
    project.settings.cov_tb = 45;
    model::TieBeam tie_beam;
    tie_beam.extra_bot.dia = 20;
    project.tie_beams.push_back(tie_beam);
    const Review result = review(project);
    // refs follows the order of the cover table: index 1 is the tie beams' cover and index 2 the
    // walls'.
    EXPECT_EQ(result.refs[1].min, 50);
    EXPECT_EQ(result.refs[1].why, "ملاصقة للتربة أو معرّضة للطقس — أسياخ أكبر من 16 مم");
    ASSERT_EQ(result.findings.size(), 1u);
    EXPECT_EQ(result.findings[0].message,
              "غطاء الشناجات في الإعدادات 45 مم أقل من الحد الأدنى في الكود 50 مم (ملاصقة للتربة "
              "أو معرّضة للطقس — أسياخ أكبر من 16 مم). الكميات محسوبة بالقيمة المكتوبة — راجعها "
              "مع التصميم.");
    // The walls keep their own minimum.
    EXPECT_EQ(result.refs[2].min, 40);
}

TEST(CoverTest, WhichBarsCountForTheSoilCovers) {
    // Sets one bar field on an otherwise default tie beam and returns the minimum cover that
    // results, so each expectation depends on that field alone.
    const auto tie_beam_min = [](auto set_bar) {
        model::Project project;
        model::TieBeam tie_beam;
        set_bar(tie_beam);
        project.tie_beams.push_back(tie_beam);
        return cover_refs(project)[1].min;
    };
    EXPECT_EQ(tie_beam_min([](model::TieBeam& t) { t.top.dia = 18; }), 50);
    EXPECT_EQ(tie_beam_min([](model::TieBeam& t) { t.side.dia = 18; }), 50);
    EXPECT_EQ(tie_beam_min([](model::TieBeam& t) { t.extra_top.dia = 18; }), 50);
    // Exactly 16 mm still belongs to the lower minimum; the bar must be thicker to raise it.
    EXPECT_EQ(tie_beam_min([](model::TieBeam& t) { t.bot.dia = 16; }), 40);
    // Stirrups do not count, whatever their diameter: 20 mm leaves the minimum at 40.
    EXPECT_EQ(tie_beam_min([](model::TieBeam& t) { t.stirrup.dia = 20; }), 40);

    model::Project project;
    project.walls.push_back(make<model::ConcreteWall>([&](auto& r) { r.horizontal.dia = 20; }));
    // A thick wall bar raises the walls' minimum but not the tie beams', so each element kind is
    // judged by its own bars.
    EXPECT_EQ(cover_refs(project)[2].min, 50);
    EXPECT_EQ(cover_refs(project)[1].min, 40);
}

// One faulty row in every sheet: the findings follow the fixed sheet order,
// whatever the order of the tables in the project.
TEST(ReviewTest, SheetsAreReviewedInTheirOrder) {
    // Starts from the plain default project, so the beam cover warning is present and shows that
    // settings come before the sheets. The tables below are filled in exactly the reverse of the
    // expected order.
    model::Project project;
    project.tie_beams.push_back(make<model::TieBeam>([&](auto& r) {
        r.width = 0.3;
        r.depth = 0.6;
        r.top = bars(2, 12);
        r.bot = bars(2, 12);
        r.stirrup.dia = 8;
        r.stirrup.spacing = 400;
    }));
    project.beams.push_back(make<model::Beam>([&](auto& r) {
        r.width = 0.25;
        r.depth = 0.6;
        r.bot1 = bars(2, 12);
    }));
    project.columns.push_back(make<model::Column>([&](auto& r) {
        r.width = 0.3;
        r.length = 0.3;
        // 4 × 12 mm is 452 mm² in 90000 mm², about 0.5 % steel, which raises col.rho_min. The 8 mm
        // tie raises the second column finding, and the tie spacing of 150 raises none.
        r.main1 = bars(4, 12);
        r.tie_dia = 8;
        r.tie_spacing = 150;
    }));
    project.walls.push_back(make<model::ConcreteWall>([&](auto& r) {
        r.thickness = 0.2;
        r.vertical = mesh(12, 200);
    }));
    project.stairs.push_back(make<model::Stair>([&](auto& r) {
        r.thickness = 0.15;
        // 12 mm at 500 gives 226 mm²/m, under the 264.6 needed, and is wider than 450 mm, so one
        // mesh causes both stair findings. The distribution mesh has 393 and passes.
        r.main = mesh(12, 500);
        r.dist = mesh(10, 200);
    }));
    project.footings.push_back(make<model::Footing>([&](auto& r) {
        r.depth = 0.6;
        // 251 mm²/m is far below the minimum of 1080, and the other direction has no steel, which
        // makes two findings of the same rule.
        r.bot_l = mesh(8, 200);
    }));
    project.slabs.push_back(make<model::Slab>([&](auto& r) {
        r.thickness = 0.15;
        // Three findings come from this one mesh: X has 101 mm²/m of 270, Y has none, and 500
        // exceeds the spacing limit.
        r.bot_x = mesh(8, 500);
    }));
    const Review result = review(project);
    std::vector<std::string> order;
    for (const Finding& f : result.findings)
        order.push_back(f.sheet + ":" + f.rule);
    // Within a sheet the order is fixed too: steel before spacing for plates, but stirrup spacing
    // before minimum steel for tie beams.
    EXPECT_EQ(order, (std::vector<std::string>{
                         "settings:set.cover", "slabs:plate.as_min", "slabs:plate.as_min",
                         "slabs:plate.spacing", "footings:plate.as_min", "footings:plate.as_min",
                         "stairs:plate.as_min", "stairs:plate.spacing", "walls:wall.rho_min",
                         "columns:col.rho_min", "columns:col.tie_dia", "beams:beam.as_min",
                         "tie_beams:beam.stirrup_spacing", "tie_beams:beam.as_min"}));
    EXPECT_EQ(result.errors, 0u);
    EXPECT_EQ(result.warnings, 13u);
    EXPECT_EQ(result.info, 1u);
}

TEST(ReviewTest, CountsFindingsByLevel) {
    model::Project project = quiet_project();
    // 9 % steel: an error; 4.9 % steel: a note.
    project.columns.push_back(make<model::Column>([&](auto& r) {
        r.width = 0.2;
        r.length = 0.2;
        // 8 × 24 mm is 3619 mm² in 200 × 200 mm, or 9.05 %. Neither column sets its ties, and no
        // tie finding appears in the expected list.
        r.main1 = bars(8, 24);
    }));
    project.columns.push_back(make<model::Column>([&](auto& r) {
        r.width = 0.2;
        r.length = 0.2;
        // 4 × 25 mm is 1963 mm² in 40000 mm², or 4.9 %, which raises only the practical limit, a
        // note.
        r.main1 = bars(4, 25);
    }));
    const Review result = review(project);
    EXPECT_EQ(rules_of(result.findings),
              (std::vector<std::string>{"col.rho_max", "col.rho_practical"}));
    EXPECT_EQ(result.errors, 1u);
    EXPECT_EQ(result.warnings, 0u);
    EXPECT_EQ(result.info, 1u);
}

// Thousands of rows with the same faults under the same label stay one
// finding per fault that lists every row.
TEST(ReviewTest, LargeProjectMergesRepeatedRows) {
    constexpr std::size_t rows = 5000;
    model::Project project = quiet_project();
    project.slabs.assign(rows, make<model::Slab>([&](auto& r) {
                             r.mark = "S1";
                             r.floor = "الأول";
                             r.thickness = 0.2;
                             // 10 mm at 500 gives 157 mm²/m against a minimum of 360 and exceeds
                             // the 450 mm spacing limit, so each direction breaks both plate
                             // rules.
                             r.bot_x = mesh(10, 500);
                             r.bot_y = mesh(10, 500);
                         }));
    project.columns.assign(rows, make<model::Column>([&](auto& r) {
                               r.mark = "C1";
                               r.width = 0.3;
                               r.length = 0.3;
                               // 8 × 16 mm is 1608 mm² in 90000 mm², about 1.8 %, which raises no
                               // steel-ratio finding and leaves the tie diameter as the only
                               // column finding.
                               r.main1 = bars(8, 16);
                               r.tie_dia = 8;
                               r.tie_spacing = 200;
                           }));
    project.beams.assign(rows, make<model::Beam>([&](auto& r) {
                             r.mark = "B1";
                             r.width = 0.25;
                             r.depth = 0.6;
                             r.bot1 = bars(2, 12);
                         }));
    const Review result = review(project);
    EXPECT_EQ(rules_of(result.findings),
              (std::vector<std::string>{"plate.as_min", "plate.as_min", "plate.spacing",
                                        "plate.spacing", "col.tie_dia", "beam.as_min"}));
    // Every finding must list all 5000 rows of its own sheet. Since marks and floors are the same
    // throughout a sheet, the messages are equal and 15000 rows end up in six findings.
    for (const Finding& f : result.findings)
        EXPECT_EQ(f.rows.size(), rows) << f.rule;
    EXPECT_EQ(result.findings[4].mark, "C1");
}

}  // namespace
}  // namespace zorv::review
