// Cross-checks, applying a plan and the change preview.
#include <gtest/gtest.h>

#include "cad_import/apply_plan.hpp"
#include "cad_import/changes.hpp"
#include "cad_import/cross_check.hpp"
#include "import_test_support.hpp"

namespace zorv::cad_import {
namespace {

using testing::messages;

// Without a count the slab counts once in area sums.
model::Slab slab(std::string floor, double x, double y, std::optional<double> count = {}) {
    model::Slab s;
    s.floor = std::move(floor);
    s.x = x;
    s.y = y;
    s.count = count;
    return s;
}

// The source tells where a wall came from: empty for one typed by hand, "cad:" and a floor for an
// imported one. Applying a plan and the checks depend on this difference.
model::Blockwork wall(std::string floor, std::string desc, double length, std::string src = "") {
    model::Blockwork w;
    w.floor = std::move(floor);
    w.desc = std::move(desc);
    w.length = length;
    w.src = std::move(src);
    return w;
}

model::Project project_with_area(std::string floor, std::optional<double> area) {
    model::Project project;
    project.info.floor_data = {{std::move(floor), area, 3, ""}};
    return project;
}

TEST(CrossCheck, SlabAreaEdges) {
    // The limit of 5% is inclusive both ways: 95 and 105 against 100 pass, 106 is reported as 6%.
    const std::pair<double, std::string_view> cases[] = {
        {105, ""},
        {95, ""},
        {106,
         "الدور «F1»: مساحة البلاطات من الرسمة 106 م² تختلف عن مسطح الدور المكتوب 100 م² بنسبة 6% "
         "— راجع حدود البلاطات أو المسطح."},
    };
    for (const auto& [area, message] : cases) {
        ImportPlan plan;
        plan.floors = {"F1"};
        // Blanks and tabs around floor names must not matter, or the slabs and the floor's written
        // area would not find each other and no issue would appear.
        plan.slabs = {slab(" F1 ", area, 1)};
        const auto issues = cross_check(project_with_area(" F1\t", 100), plan);
        if (message.empty()) {
            EXPECT_TRUE(issues.empty()) << area;
        } else {
            EXPECT_EQ(messages(issues), std::vector<std::string>{std::string(message)});
            EXPECT_EQ(issues[0].sheet, "slabs");
            EXPECT_EQ(issues[0].field, "check");
            EXPECT_EQ(issues[0].sev, Severity::Warn);
            // The issue concerns the sum of a floor, so it points to no single row.
            EXPECT_FALSE(issues[0].row);
        }
    }
    ImportPlan plan;
    plan.floors = {"F1"};
    plan.slabs = {slab("F1", 5, 4), slab("F1", 5, 4)};  // no count counts as one: 40
    EXPECT_EQ(messages(cross_check(project_with_area("F1", 100), plan)).size(), 1U);
    // Without a written area there is nothing to compare, and the check is skipped.
    EXPECT_TRUE(cross_check(project_with_area("F1", std::nullopt), plan).empty());
}

TEST(CrossCheck, ExternalWallsAgainstThePerimeter) {
    // Between 85% and 115% of the perimeter passes, both ends included.
    const std::pair<double, std::string_view> cases[] = {
        {85, ""},
        {115, ""},
        {84,
         "الدور «F1»: طول الحوائط الخارجية 84 م لا يتناسب مع محيط البلاطة 100 م (84%) — قد يكون "
         "حائط خارجي ناقصاً أو مكرراً أو على طبقة خاطئة."},
        {116,
         "الدور «F1»: طول الحوائط الخارجية 116 م لا يتناسب مع محيط البلاطة 100 م (116%) — قد يكون "
         "حائط خارجي ناقصاً أو مكرراً أو على طبقة خاطئة."},
    };
    for (const auto& [length, message] : cases) {
        ImportPlan plan;
        plan.floors = {"F1"};
        // External walls are recognised by the layer name in the description. The 50 m of INT must
        // stay out of the sum, or 85 would become 135 and be reported.
        plan.blockwork = {wall("F1", "من الأوتوكاد — KX_WALL_ext (1 عنصر)", length),
                          wall("F1", "INT", 50)};
        // The two entries are not added up: the messages give a perimeter of 100, not 101.
        plan.slab_perimeter = {{"F1 ", 1}, {"F1", 100}};
        const auto issues = cross_check(model::Project{}, plan);
        if (message.empty())
            EXPECT_TRUE(issues.empty()) << length;
        else
            EXPECT_EQ(messages(issues), std::vector<std::string>{std::string(message)});
    }
}

TEST(CrossCheck, OpeningsWithoutWallsAndFootings) {
    ImportPlan plan;
    plan.floors = {"F1", "F2"};
    model::Opening opening;
    opening.floor = "F1";
    opening.count = 2;
    plan.openings = {opening};
    model::Column column;
    column.floor = "F1";
    column.count = 10;
    model::Column other = column;
    other.floor = "F2";
    other.count = 8;
    plan.columns = {column, other};
    model::Footing footing;
    // The footings carry no floor, so their counts are summed over the whole plan: 3 + 4 + 5 = 12.
    // That is compared with the floor that has the most columns, 10, and not with the 18 of both
    // floors.
    for (const double count : {3.0, 4.0, 5.0}) {
        footing.count = count;
        plan.footings.push_back(footing);
    }
    model::Project typed;
    // A typed wall survives the import, so the openings on F1 have something to be deducted from
    // and bring no issue.
    typed.blockwork = {wall("F1", "", 1)};
    const std::vector<std::string> footings_only = {
        "عدد القواعد في الرسمة (12) أكبر من أكبر عدد أعمدة في دور (10) — كل قاعدة تحمل عموداً على "
        "الأقل؛ راجع رموز القواعد والأعمدة."};
    EXPECT_EQ(messages(cross_check(typed, plan)), footings_only);
    model::Project imported;
    // The same wall with the plan's tag would be removed on applying, so it does not count and the
    // openings stand without walls.
    imported.blockwork = {wall("F1", "", 1, "cad:F1")};
    auto issues = cross_check(imported, plan);
    ASSERT_EQ(issues.size(), 2U);
    EXPECT_EQ(issues[0].message,
              "الدور «F1»: توجد 2 فتحة بدون أي حوائط طابوق في هذا الدور — الفتحات تُخصم من الطابوق، "
              "فتأكد من تصدير الحوائط.");
    EXPECT_EQ(issues[0].sheet, "openings");
    EXPECT_EQ(issues[1].sheet, "footings");
    // Twelve footings against twelve columns is allowed; the number of footings has to be larger
    // to be reported.
    plan.columns[1].count = 12;
    EXPECT_EQ(cross_check(typed, plan).size(), 0U);
    plan.floors.clear();
    // Without floors even the footing check, which looks at no single floor, stays silent.
    EXPECT_TRUE(cross_check(imported, plan).empty());
}

model::Footing footing(std::string src, std::optional<double> count = {}) {
    model::Footing f;
    f.src = std::move(src);
    f.count = count;
    return f;
}

model::Beam beam(std::string src, std::string mark, std::string floor = "F1") {
    model::Beam b;
    b.src = std::move(src);
    b.mark = std::move(mark);
    b.floor = std::move(floor);
    return b;
}

TEST(ApplyPlan, ReplacesTaggedRowsOfThePlanFloors) {
    model::Project project;
    // Tags are compared exactly: "cad:f1" and "cad:F1 " are not "cad:F1", so those rows stay, as
    // do the typed rows of the same floor.
    project.blockwork = {wall("F1", "typed", 1),
                         wall("F1", "old", 2, "cad:F1"),
                         wall("F2", "other floor", 3, "cad:F2"),
                         wall("F1", "case", 4, "cad:f1"),
                         wall("F1", "blank", 5, "cad:F1 "),
                         wall("F1", "typed 2", 6)};
    // F9 is not a floor of the plan, but the plan brings a beam with source cad:F9 and mark B2.
    // Beams are therefore also replaced by source and mark together: the old B2 goes, while B3 and
    // the typed B2 stay.
    project.beams = {beam("cad:F1", "B1"), beam("cad:F9", "B2"), beam("cad:F9", "B3"),
                     beam("", "B2")};
    project.footings = {footing("cad:F1"), footing("")};
    ImportPlan plan;
    plan.floors = {"F1"};
    plan.blockwork = {wall("F1", "new", 7, "cad:F1")};
    plan.beams = {beam("cad:F9", "B2", "F9")};
    apply_plan(project, plan);
    std::vector<std::string> descs;
    for (const auto& w : project.blockwork)
        descs.push_back(w.desc);
    // Kept rows hold their order and the new ones come after them.
    EXPECT_EQ(descs, (std::vector<std::string>{"typed", "other floor", "case", "blank", "typed 2",
                                               "new"}));
    std::vector<std::string> beams;
    for (const auto& b : project.beams)
        beams.push_back(b.src + "|" + b.mark);
    EXPECT_EQ(beams, (std::vector<std::string>{"cad:F9|B3", "|B2", "cad:F9|B2"}));
    // The tagged footing goes although the plan brings none; the floor alone decides.
    EXPECT_EQ(project.footings.size(), 1U);

    // Applying the same plan again changes nothing more.
    auto again = project;
    apply_plan(again, plan);
    // Holds because the rows a plan adds carry the tags it removes, so a second run takes out its
    // own rows and puts them back at the end.
    EXPECT_EQ(again, project);

    // A plan without floors only appends.
    ImportPlan floorless;
    floorless.blockwork = plan.blockwork;
    auto appended = project;
    apply_plan(appended, floorless);
    // The added wall has the same tag as one already there, but with no floor named nothing is
    // removed and both remain.
    EXPECT_EQ(appended.blockwork.size(), project.blockwork.size() + 1);
    EXPECT_EQ(cad_source_tags({"F1", "الأول"}), (std::vector<std::string>{"cad:F1", "cad:الأول"}));
}

TEST(BuildChanges, LinesPerTableAndFloor) {
    model::Project project;
    // Two typed walls, three tagged for F1, and one that lies on F1 but carries the tag of F2.
    project.blockwork = {wall("F1", "", 10),           wall(" F1 ", "", 10),
                         wall("F1", "", 10, "cad:F1"), wall("F1", "", 10, "cad:F1"),
                         wall("F1", "", 10, "cad:F1"), wall("F1", "", 7, "cad:F2")};
    project.slabs = {slab("F1", 3, 4, 1)};
    project.slabs.back().src = "cad:F1";
    project.slabs.push_back(slab("F1", 2, 2, 2));
    project.footings = {footing("cad:F1", 2), footing("")};
    ImportPlan plan;
    plan.floors = {"F1"};
    for (int i = 0; i < 4; ++i)
        plan.blockwork.push_back(wall("F1", "", 11.25, "cad:F1"));
    plan.beams = {beam("cad:F3", "B1", "F3")};
    plan.beams[0].count = 2;
    const auto changes = build_changes(project, plan);
    ASSERT_EQ(changes.size(), 4U);
    // Three removed, four added, two typed ones kept. The wall tagged cad:F2 is in none of these
    // counts, but its 7 m are in both lengths: before 5 × 10 + 7 = 57, after 57 - 30 + 4 × 11.25 =
    // 72.
    EXPECT_EQ(changes[0], (ImportChange{"الطابوق", "F1", 3, 4, 2, "طول الحوائط", "م", 57, 72}));
    // Areas include the count: 3 × 4 × 1 + 2 × 2 × 2 = 20, and 8 once the tagged slab is gone. The
    // line appears although the plan has no slabs, so a pure loss is shown too.
    EXPECT_EQ(changes[1], (ImportChange{"البلاطات", "F1", 1, 0, 1, "مساحة البلاطات", "م²", 20, 8}));
    // F3 is not among the plan's floors; the beam itself brings in the line.
    EXPECT_EQ(changes[2], (ImportChange{"الكمرات", "F3", 0, 1, 0, "عدد الكمرات", "", 0, 2}));
    // Footings share one line under a fixed name instead of a floor, and one without a count
    // counts as 1: 2 + 1 = 3 before, 1 after.
    EXPECT_EQ(changes[3], (ImportChange{"القواعد", "الأساسات", 1, 0, 1, "عدد القواعد", "", 3, 1}));
    EXPECT_TRUE(build_changes(project, ImportPlan{}).empty());
}

}  // namespace
}  // namespace zorv::cad_import
