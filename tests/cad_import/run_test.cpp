/*
 * Runs whole imports and compares the results by value: a stored export of two floors, blank
 * texts, texts with a bad header, and edits to table cells. run_import gets a project and an
 * ImportInput and returns the plan with the tables, mappings, issues, totals and a summary of
 * changes; the project changes only when apply_plan is given that plan. The project from
 * two_floor_project matters to the figures, because its floor heights, floor area and existing
 * walls show up in the expected results.
 */
#include "cad_import/run.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cad_import/apply_plan.hpp"

namespace zorv::cad_import {
namespace {

using enum Role;
using model::Bars;
using model::BeamPartKind;
using model::ExtraBars;
using model::Mesh;

// Binary mode keeps the line ends as stored. A file that cannot be opened gives an empty string
// and no failure here, so the caller has to check for it.
std::string fixture(std::string_view name) {
    std::ifstream in(std::string(ZORV_FIXTURES) + "/cad_export/two_floors/" + std::string(name),
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

model::Project two_floor_project() {
    model::Project project;
    // Only the first floor has an area, 100, so only it can be compared with the drawn slabs. The
    // heights 3 and 3.1 come back in the expected walls and columns.
    project.info.floor_data = {{"الأرضي", 100, 3, ""}, {"الأول", std::nullopt, 3.1, ""}};
    model::Blockwork typed;
    typed.floor = "الأرضي";
    typed.length = 10;
    model::Blockwork earlier = typed;
    // The "cad:" source followed by the floor marks a wall as coming from an earlier import. The
    // typed wall has no such mark, and that decides which of the two is replaced.
    earlier.src = "cad:الأرضي";
    earlier.length = 30;
    project.blockwork = {typed, earlier};
    return project;
}

TEST(RunImport, TwoFloorExport) {
    const auto project = two_floor_project();
    ImportInput input;
    input.quantities = fixture("quantities.csv");
    input.tables = fixture("tables_raw.csv");
    ASSERT_FALSE(input.quantities.empty());
    const auto run = run_import(project, input);

    const std::string ground = "الأرضي", first = "الأول";
    EXPECT_FALSE(run.fatal);
    EXPECT_EQ(run.plan.floors, (std::vector<std::string>{ground, first}));

    ImportPlan expected;
    model::Blockwork ext;
    // The tag uses the floor's name in the project, not the drawing's: the raw tables further down
    // still say FIRST where the plan has the Arabic name.
    ext.src = "cad:" + ground;
    ext.floor = ground;
    ext.block_type = "أبيض 20";
    ext.desc = "من الأوتوكاد — KX_WALL_EXT_20 (4 عنصر)";
    ext.length = 40;
    ext.height = 3;
    model::Blockwork internal;
    internal.src = "cad:" + first;
    internal.floor = first;
    internal.block_type = "أسود 15";
    internal.desc = "من الأوتوكاد — KX_WALL_INT_15 (2 عنصر)";
    internal.length = 12.5;
    internal.height = 3.1;
    EXPECT_EQ(run.plan.blockwork, (std::vector<model::Blockwork>{ext, internal}));

    model::Opening door;
    door.src = "cad:" + ground;
    door.floor = ground;
    door.block_type = "أسود 15";
    door.desc = "باب D-90X210";
    door.count = 3;
    door.width = 0.9;
    door.height = 2.1;
    EXPECT_EQ(run.plan.openings, std::vector<model::Opening>{door});

    model::Slab slab;
    slab.src = "cad:" + ground;
    slab.mark = "S1";
    slab.kind = "سقف مصمت";
    slab.floor = ground;
    slab.count = 1;
    slab.x = 5;
    slab.y = 4;
    slab.thickness = 0.15;
    // One mesh in four places, bottom and top in both directions: bars of 12 at 200.
    slab.bot_x = slab.bot_y = slab.top_x = slab.top_y = Mesh{12, 200};
    EXPECT_EQ(run.plan.slabs, std::vector<model::Slab>{slab});

    model::Column column;
    column.src = "cad:" + first;
    column.mark = "C1";
    column.floor = first;
    column.shape = "مستطيل";
    column.count = 4;
    // Table sizes are in millimetres and the plan is in metres: 300x600 becomes 0.3 by 0.6. In the
    // same row 8T16 gives eight bars of 16, and T10@150 gives the tie diameter and spacing.
    column.width = 0.3;
    column.length = 0.6;
    column.height = 3.1;
    column.main1 = {8, 16};
    column.tie_dia = 10;
    column.tie_spacing = 150;
    EXPECT_EQ(run.plan.columns, std::vector<model::Column>{column});

    // The floor stays unset and only the source tag names one. The change summary below
    // accordingly lists footings under the foundations heading.
    model::Footing footing;
    footing.src = "cad:" + first;
    footing.mark = "F1";
    footing.count = 4;
    footing.length = 1.5;
    footing.width = 1.5;
    footing.depth = 0.6;
    footing.bot_l = footing.bot_b = Mesh{12, 150};
    EXPECT_EQ(run.plan.footings, std::vector<model::Footing>{footing});

    model::Beam simple;
    simple.src = "cad:" + first;
    simple.mark = "B1";
    simple.floor = first;
    simple.count = 2;
    simple.width = 0.25;
    simple.depth = 0.5;
    simple.slab_t = 0.2;
    simple.length = 4.5;
    simple.top1 = {2, 14};
    simple.bot1 = {3, 16};
    simple.stirrup.dia = 8;
    simple.stirrup.spacing = 200;
    model::Beam continuous;
    continuous.src = "cad:" + first;
    continuous.mark = "B2";
    continuous.floor = first;
    continuous.count = 1;
    continuous.width = 0.25;
    continuous.depth = 0.6;
    continuous.slab_t = 0.2;
    continuous.top1 = {2, 16};
    continuous.bot1 = {2, 16};
    // A part made by default is a support. Two spans need a support at each end and one between
    // them, which makes five parts.
    model::BeamPart support;
    model::BeamPart span1;
    span1.kind = BeamPartKind::Span;
    span1.length = 3;
    model::BeamPart span2 = span1;
    span2.length = 4;
    // The second span's row says 3T16 at the bottom while the beam itself carries 2T16. The one
    // bar left over becomes an extra of diameter 16 over the span's 4 m.
    span2.extras.bot1 = {1, 16, 4};
    continuous.parts = {support, span1, support, span2, support};
    EXPECT_EQ(run.plan.beams, (std::vector<model::Beam>{simple, continuous}));

    EXPECT_EQ(run.plan.beam_counts,
              (std::vector<BeamCount>{{first, "B1", 2, 8}, {first, "B2", 1, 9}}));
    EXPECT_EQ(run.plan.slab_perimeter, (std::vector<std::pair<std::string, double>>{{ground, 40}}));
    // The order of the issues is part of the check. The last one compares the slab area, 5 x 4 =
    // 20, with the floor's 100, a difference of 80%. It concerns a whole floor, so it has no row
    // and its line is 0.
    EXPECT_EQ(run.plan.issues,
              (std::vector<ImportIssue>{
                  {"openings", 0, "block_type", Severity::Warn,
                   "نوع طابوق الجدار افتراضي («أسود 15») — تحقق منه", 3},
                  {"columns", 0, "width", Severity::Note, "القطاع والحديد من جدول الأعمدة", 6},
                  {"footings", 0, "length", Severity::Note, "الأبعاد والفرش من جدول القواعد", 7},
                  {"slabs", std::nullopt, "check", Severity::Warn,
                   "الدور «الأرضي»: مساحة البلاطات من الرسمة 20 م² تختلف عن مسطح الدور المكتوب "
                   "100 م² بنسبة 80% — راجع حدود البلاطات أو المسطح.",
                   0}}));

    ASSERT_EQ(run.tables.size(), 4U);
    EXPECT_EQ(run.tables[0].kind, "COL");
    EXPECT_EQ(run.tables[0].floor, "FIRST");
    EXPECT_EQ(run.tables[0].cells,
              (Cells{{"MARK", "SIZE", "MAIN", "TIES"}, {"C1", "300x600", "8T16", "T10@150"}}));
    EXPECT_EQ(run.tables[1].kind, "FOOTING");
    EXPECT_EQ(run.tables[2].kind, "BEAM_SIMPLE");
    EXPECT_EQ(run.tables[3].kind, "BEAM_CONT");
    // The blank mark and size make this row a continuation of the beam above it: it holds the
    // second span, 4 m long.
    EXPECT_EQ(run.tables[3].cells[2], (std::vector<std::string>{"", "", "4", "2T16", "3T16"}));
    EXPECT_EQ(run.maps,
              (std::vector<TableMapping>{{0, std::nullopt, {Mark, Size, Main, Ties}},
                                         {0, std::nullopt, {Mark, Size, Depth, Bottom}},
                                         {0, std::nullopt, {Mark, Size, Length, Top, Bottom, Ties}},
                                         {0, std::nullopt, {Mark, Size, Length, Top, Bottom}}}));
    EXPECT_EQ(run.cell_issues,
              (std::vector<CellIssue>{{3, 3, std::nullopt, Severity::Warn,
                                       "«B9» في الجدول وليس في مسقط الدور «الأول» — لم يُضف "
                                       "لهذا الدور"}}));
    EXPECT_EQ(run.read_errors,
              (std::vector<std::pair<std::string, ReadError>>{
                  {"quantities.csv", {10, "القيمة «-2» ليست رقماً موجباً"}},
                  {"tables_raw.csv", {10, "رقم الصف/العمود غير صحيح («x»، «1»)"}}}));
    // No issue has severity Error, so both errors are the read errors above. The three warnings
    // are two from the plan and one from the cells; notes are in neither total.
    EXPECT_EQ(run.errors, 2U);
    EXPECT_EQ(run.warnings, 3U);
    // The three counts are removed, added and kept. For the first floor's walls the 30 m import
    // goes, a 40 m one comes and the typed 10 m stays, so the length moves from 10 + 30 = 40 to 10
    // + 40 = 50. Beams show two records added but a total of 3, because B1 stands for two beams.
    EXPECT_EQ(run.changes, (std::vector<ImportChange>{
                               {"الطابوق", ground, 1, 1, 1, "طول الحوائط", "م", 40, 50},
                               {"الفتحات", ground, 0, 1, 0, "عدد الفتحات", "", 0, 3},
                               {"البلاطات", ground, 0, 1, 0, "مساحة البلاطات", "م²", 0, 20},
                               {"الطابوق", first, 0, 1, 0, "طول الحوائط", "م", 0, 12.5},
                               {"الأعمدة", first, 0, 1, 0, "عدد الأعمدة", "", 0, 4},
                               {"الكمرات", first, 0, 2, 0, "عدد الكمرات", "", 0, 3},
                               {"القواعد", "الأساسات", 0, 1, 0, "عدد القواعد", "", 0, 4}}));

    // Applying twice equals applying once; the typed wall stays first.
    auto once = project;
    apply_plan(once, run.plan);
    auto twice = once;
    apply_plan(twice, run.plan);
    EXPECT_EQ(twice, once);
    // The typed wall and the two planned ones; the earlier imported wall is gone.
    EXPECT_EQ(once.blockwork.size(), 3U);
    EXPECT_EQ(once.blockwork[0], project.blockwork[0]);
    // Running again on the applied project replaces instead of adding.
    EXPECT_EQ(run_import(once, input).plan, run.plan);
}

// Texts of white space only, the ideographic space included, count as not given: no fatal message,
// no read error, and the edit has no table to act on.
TEST(RunImport, BlankTexts) {
    ImportInput input;
    input.quantities = " \r\n\t";
    input.tables = "\u3000";
    input.edits = {{0, 0, 0, "x"}};
    const auto run = run_import(two_floor_project(), input);
    EXPECT_EQ(run, ImportRun{});
}

TEST(RunImport, FatalTextsDoNotStopLaterStages) {
    const std::string tables =
        "project,floor,table_kind,row,col,text\n"
        "P,GROUND,COL,0,0,MARK\nP,GROUND,COL,0,1,SIZE\n"
        "P,GROUND,COL,1,0,C1\nP,GROUND,COL,1,1,300x300\n";
    ImportInput input;
    // A byte order mark alone is not blank, so unlike white space it reaches the reader and is
    // fatal. The tables are still read after it.
    input.quantities = "\xEF\xBB\xBF";
    input.tables = tables;
    auto run = run_import(model::Project{}, input);
    EXPECT_EQ(run.fatal, "quantities.csv: الملف فارغ");
    ASSERT_EQ(run.tables.size(), 1U);
    EXPECT_EQ(run.cell_issues.size(), 1U);  // C1 is not in the drawing
    // The fatal message stands apart and does not raise the error total.
    EXPECT_EQ(run.errors, 0U);
    EXPECT_EQ(run.warnings, 1U);

    // The quantities are still fatal too, but run.fatal holds a single message and the one from
    // the tables, the later stage, is what remains.
    input.tables = "project,floor\n";
    run = run_import(model::Project{}, input);
    EXPECT_EQ(run.fatal, "tables_raw.csv: العمود «table_kind» غير موجود في رأس الملف");
    EXPECT_TRUE(run.tables.empty() && run.maps.empty() && run.cell_issues.empty());
}

TEST(RunImport, EditsBeforeMappingsLaterEditWinsOutOfRangeSkipped) {
    ImportInput input;
    input.quantities =
        "project,floor,category,type,layer,kind,value,unit,objects\n"
        "P,GROUND,col,C1,L,count,2,,2\n";
    input.tables =
        "project,floor,table_kind,row,col,text\n"
        "P,GROUND,COL,0,0,REF\nP,GROUND,COL,0,1,SIZ\n"
        "P,GROUND,COL,1,0,C1\nP,GROUND,COL,1,1,300x300\n";
    // An edit is table, row, column and text. With one table of two rows and two columns, table 1,
    // row 2 and column 2 each lie just past the end. The first cell is edited twice to show that
    // the list is applied in order.
    input.edits = {{0, 0, 0, "ignored"},  {0, 0, 0, "MARK"},   {0, 0, 1, "SIZE"},
                   {1, 0, 0, "no table"}, {0, 2, 0, "no row"}, {0, 1, 2, "no column"},
                   {0, 1, 1, "400x400"}};
    const auto run = run_import(two_floor_project(), input);
    ASSERT_EQ(run.tables.size(), 1U);
    EXPECT_EQ(run.tables[0].cells, (Cells{{"MARK", "SIZE"}, {"C1", "400x400"}}));
    // REF and SIZ were replaced before the header was matched, so the roles come from the edited
    // names.
    EXPECT_EQ(run.maps[0].roles, (std::vector<Role>{Mark, Size}));
    // The edited 400x400 reaches the plan, not the 300x300 of the file.
    EXPECT_EQ(run.plan.columns[0].width, 0.4);
    // C1 is counted in the quantities this time, so the warning about a mark that is not in the
    // drawing does not appear.
    EXPECT_TRUE(run.cell_issues.empty());
    EXPECT_EQ(input.tables.find("400x400"), std::string::npos);  // the input stays as it was
}

}  // namespace
}  // namespace zorv::cad_import
