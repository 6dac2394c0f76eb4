/*
 * Runs whole tables through interpret_tables and checks what lands in the import plan and which
 * issues come back. The plan already holds the columns and footings found in the drawing; schedule
 * rows are matched to them by mark and fill in their sizes and bars, but add no new elements.
 * Issues from the tables come first, in table and row order, followed by one error for each
 * planned element that got no section, in plan order.
 */
#include "cad_import/schedules.hpp"

#include <gtest/gtest.h>
#include "import_test_support.hpp"

namespace zorv::cad_import {
namespace {

using testing::raw_table;

using enum Role;
using model::Bars;
using model::Mesh;

model::Project project() {
    model::Project p;
    p.settings = model::default_settings();
    return p;
}

// The 99 bars of 99 mm stand for a value read from the drawing. No schedule here contains them, so
// finding them afterwards proves that a cell was refused or never applied.
model::Column column(std::string mark, std::string floor) {
    model::Column c;
    c.mark = std::move(mark);
    c.floor = std::move(floor);
    c.main1 = {99, 99};
    return c;
}

model::Footing footing(std::string mark) {
    model::Footing f;
    f.mark = std::move(mark);
    return f;
}

struct Issue {
    std::uint64_t table;
    std::uint64_t row;
    std::optional<std::uint64_t> col;
    Severity sev;
    std::string message;
};

void expect_issues(const std::vector<CellIssue>& got, const std::vector<Issue>& expected) {
    // A fatal assertion returns from this helper alone, which keeps the loop from indexing past
    // the end of the shorter list; the calling test goes on.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].table, expected[i].table) << i;
        EXPECT_EQ(got[i].row, expected[i].row) << i;
        EXPECT_EQ(got[i].col, expected[i].col) << i;
        EXPECT_EQ(got[i].sev, expected[i].sev) << i;
        EXPECT_EQ(got[i].message, expected[i].message) << i;
    }
}

TEST(SplitBarGroups, Separators) {
    // The Arabic comma takes two bytes in UTF-8, so it has to be matched as a whole and not byte
    // by byte. Groups are trimmed, and the blank ones left by the trailing commas are dropped.
    EXPECT_EQ(split_bar_groups("4Ø16+4Ø12 & 2Ø10،1Ø8, ,"),
              (std::vector<std::string>{"4Ø16", "4Ø12", "2Ø10", "1Ø8"}));
    EXPECT_TRUE(split_bar_groups(" + ").empty());
}

TEST(InterpretTables, ColumnSchedule) {
    ImportPlan plan;
    // The two equal C1 entries must both be filled from the one C1 row. "c 1" with a space must
    // not take that row's values, and C3 is on another floor than the table's.
    plan.columns = {column("C1", "الأرضي"), column("C1", "الأرضي"), column("C2", "الأرضي"),
                    column("c 1", "الأرضي"), column("C3", "الأول")};
    const std::vector<RawTable> tables = {raw_table("COL", "GROUND",
                                                    {{"MARK", "SIZE", "MAIN", "TIES"},
                                                     {"C1", "300x600", "4T16+4T12+2T10", "T10"},
                                                     {"C2", "300x500", "T16@200", "T8@150"},
                                                     {"C9", "300x500", "4T16", "T8@150"},
                                                     {"C 1", "", "", ""}})};
    const std::vector<TableMapping> maps = {{0, std::nullopt, {Mark, Size, Main, Ties}}};
    const auto issues = interpret_tables(project(), Profile{}, plan, tables, maps);
    EXPECT_EQ(plan.columns[0].width, 0.3);
    EXPECT_EQ(plan.columns[0].length, 0.6);
    EXPECT_EQ(plan.columns[0].main1, (Bars{4, 16}));
    EXPECT_EQ(plan.columns[0].main2, (Bars{4, 12}));
    EXPECT_EQ(plan.columns[0].tie_dia, 10);
    // "T10" gives a diameter but no spacing, so the diameter is stored and the spacing stays unset
    // with an error.
    EXPECT_EQ(plan.columns[0].tie_spacing, std::nullopt);
    EXPECT_EQ(plan.columns[1].main1, (Bars{4, 16}));
    EXPECT_EQ(plan.columns[2].width, 0.3);
    EXPECT_EQ(plan.columns[2].main1, (Bars{99, 99}));  // the drawing's value stays
    EXPECT_EQ(plan.columns[2].tie_spacing, 150);
    // The missing tie spacing is reported once per matching column, hence twice for C1. "T16@200"
    // has a spacing where a bar count is needed, so it is refused and C2 keeps its main bars. The
    // row "C 1" has no section, and column "c 1" is therefore still listed among those without a
    // row.
    expect_issues(issues,
                  {{0, 1, 3, Severity::Error, "الكانات تحتاج تباعد (مثل Ø10@150)"},
                   {0, 1, 3, Severity::Error, "الكانات تحتاج تباعد (مثل Ø10@150)"},
                   {0, 2, 2, Severity::Error, "الحديد الرئيسي يحتاج عدد أسياخ: «T16@200»"},
                   {0, 3, std::nullopt, Severity::Warn, "«C9» في الجدول وليس في الرسمة — لم يُضف"},
                   {no_table, 0, std::nullopt, Severity::Error,
                    "العمود «c 1» (الأرضي) موجود في الرسمة وليس له صف في جدول الأعمدة"},
                   {no_table, 0, std::nullopt, Severity::Error,
                    "العمود «C3» (الأول) موجود في الرسمة وليس له صف في جدول الأعمدة"}});
    EXPECT_EQ(plan.columns[3].main1, (Bars{99, 99}));
}

TEST(InterpretTables, RowWithoutSectionUnsetsTheColumns) {
    ImportPlan plan;
    plan.columns = {column("C1", "الأرضي")};
    // A width is set beforehand to show that it gets cleared. Bars alone do not make a usable row:
    // without a section the column is reported as if the schedule had left it out.
    plan.columns[0].width = 0.5;
    const auto issues =
        interpret_tables(project(), Profile{}, plan,
                         {raw_table("COL", "GROUND", {{"MARK", "MAIN"}, {"C1", "4T16"}})},
                         {{0, std::nullopt, {Mark, Main}}});
    EXPECT_FALSE(plan.columns[0].width);
    EXPECT_EQ(issues.back().message,
              "العمود «C1» (الأرضي) موجود في الرسمة وليس له صف في جدول الأعمدة");
}

TEST(InterpretTables, FootingSchedule) {
    ImportPlan plan;
    plan.footings = {footing("F1"), footing("F2"), footing("F3"), footing("F4")};
    // F1 has its width twice, as 120 in SIZE and 1.1 under B. F2 has two unreadable cells, F3 has
    // no row, and F4 has meshes without any size.
    const std::vector<RawTable> tables = {
        raw_table("FOOTING", "",
                  {{"MARK", "SIZE", "B", "D", "BOTTOM", "REMARK", "TOP L"},
                   {"F1", "150x120", "1.1", "0.6", "T12@150", "t + b"},
                   {"F2", "abc", "", "", "5T12"},
                   {"F4", "", "", "", "T12@150", "T+B", "T10@200"}})};
    const std::vector<TableMapping> maps = {
        {0, std::nullopt, {Mark, Size, Width, Depth, Bottom, Ignore, TopL}}};
    const auto issues = interpret_tables(project(), Profile{}, plan, tables, maps);
    const auto& f1 = plan.footings[0];
    // 150 is read as centimetres and gives the length. The B column wins over the 120 of the size
    // cell for the width.
    EXPECT_EQ(f1.length, 1.5);
    EXPECT_EQ(f1.width, 1.1);
    EXPECT_EQ(f1.depth, 0.6);
    // One Bottom cell fills both directions. The top meshes copy it because "t + b" stands in the
    // row, which is found even though its column is mapped to Ignore and its letters are small.
    for (const auto& mesh : {f1.bot_l, f1.bot_b, f1.top_l, f1.top_b})
        EXPECT_EQ(mesh, (Mesh{12, 150}));
    EXPECT_FALSE(plan.footings[1].length);
    EXPECT_EQ(plan.footings[1].bot_l, Mesh{});
    // F4 keeps the meshes of its row although it is also reported as having none, since it has no
    // section.
    EXPECT_EQ(plan.footings[3].top_l, (Mesh{10, 200}));
    EXPECT_EQ(plan.footings[3].top_b, Mesh{});  // a TopL cell: T+B is not looked at
    expect_issues(issues,
                  {{0, 1, 5, Severity::Note, "«F1»: مكتوب «T+B» — الفرش العلوي اعتُبر مثل السفلي"},
                   {0, 2, 1, Severity::Error, "القطاع غير مفهوم: «abc»"},
                   {0, 2, 4, Severity::Error, "فرش القاعدة يحتاج تباعد (مثل Ø12@150): «5T12»"},
                   {no_table, 0, std::nullopt, Severity::Error,
                    "القاعدة «F2» موجودة في الرسمة وليس لها صف في جدول القواعد"},
                   {no_table, 0, std::nullopt, Severity::Error,
                    "القاعدة «F3» موجودة في الرسمة وليس لها صف في جدول القواعد"},
                   {no_table, 0, std::nullopt, Severity::Error,
                    "القاعدة «F4» موجودة في الرسمة وليس لها صف في جدول القواعد"}});
}

TEST(InterpretTables, UnknownKindsAndMissingMarks) {
    ImportPlan plan;
    const std::vector<RawTable> tables = {raw_table("SLAB", "", {{"MARK"}, {"S1"}}),
                                          raw_table("SLAB", "", {{"X"}, {"30"}}),
                                          raw_table("COL", "", {{"W"}, {"30"}})};
    // The second mapping has a heading row of 4 in a table of two rows; its issue must still carry
    // that 4.
    const std::vector<TableMapping> maps = {
        {0, std::nullopt, {Mark}}, {4, std::nullopt, {Ignore}}, {0, std::nullopt, {Width}}};
    // A missing Mark role is reported before the kind is looked at, so the second SLAB table gets
    // the mark error and not the unknown-kind warning. In the COL table the unit note for "30"
    // comes first, which fixes the units being worked out before the mark check.
    expect_issues(
        interpret_tables(project(), Profile{}, plan, tables, maps),
        {{0, 0, std::nullopt, Severity::Warn, "نوع جدول غير معروف «SLAB» — تم تجاهله"},
         {1, 4, std::nullopt, Severity::Error, "حدد العمود الذي فيه رقم العنصر"},
         {2, 0, std::nullopt, Severity::Note, "الأبعاد المكتوبة كأرقام مفردة اعتُبرت بالسنتيمتر"},
         {2, 0, std::nullopt, Severity::Error, "حدد العمود الذي فيه رقم العنصر"}});
}

}  // namespace
}  // namespace zorv::cad_import
