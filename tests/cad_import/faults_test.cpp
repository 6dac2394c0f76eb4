// The faults mended in the import, one row each, through the whole run.
#include <gtest/gtest.h>

#include <functional>

#include "cad_import/run.hpp"
#include "import_test_support.hpp"

namespace zorv::cad_import {
namespace {

using testing::messages;

using enum Role;

constexpr std::string_view quantities_header =
    "project,floor,category,type,layer,kind,value,unit,objects,x,y,thickness,notes\n";
constexpr std::string_view tables_header = "project,floor,table_kind,row,col,text\n";

// Writes a grid as raw table records, leaving out empty cells; the reader fills the gaps again as
// long as another cell reaches that far. Texts go in unquoted, so they must hold no comma, quote
// or line break.
std::string table_rows(std::string_view kind, const Cells& cells) {
    std::string out;
    for (std::size_t r = 0; r < cells.size(); ++r)
        for (std::size_t c = 0; c < cells[r].size(); ++c)
            if (!cells[r][c].empty())
                out += "P,GROUND," + std::string(kind) + "," + std::to_string(r) + "," +
                       std::to_string(c) + "," + cells[r][c] + "\n";
    return out;
}

// One input with the check of its result. Without maps the run works out heading row and column
// roles itself.
struct Fault {
    std::string_view name;
    std::string quantities;  // records after the header; none: no drawing
    std::string tables;      // records after the header
    std::vector<TableMapping> maps;
    // An ASSERT_ inside this function leaves just the function, so the loop goes on with the next
    // fault.
    std::function<void(const ImportRun&)> expect;
};

TEST(MendedFaults, OneRowEach) {
    // Puts column C1 on the floor, so the schedule in the tables has a column to fill.
    const std::string column_drawing = "P,GROUND,col,C1,L,count,1,,1,,,,\n";
    const Fault faults[] = {
        {"row and column numbers are bounded",
         "",
         "P,GROUND,COL,18446744073709551615,0,x\nP,GROUND,COL,0,10000,x\n",
         {},
         [](const ImportRun& run) {
             // Neither record may create a table: the first index is the largest 64-bit number,
             // and adding one to it would give 0.
             EXPECT_TRUE(run.tables.empty());
             ASSERT_EQ(run.read_errors.size(), 2U);
             EXPECT_EQ(run.read_errors[0].second.message,
                       "رقم الصف/العمود غير صحيح («18446744073709551615»، «0»)");
         }},
        {"bars per metre without bars, and a spacing of nothing, are refused",
         column_drawing,
         table_rows(
             "COL",
             {{"MARK", "SIZE", "TIES"}, {"C1", "300x300", "0T10/M"}, {"C1", "300x300", "T10@0"}}),
         {},
         [](const ImportRun& run) {
             EXPECT_EQ(messages(run.cell_issues),
                       (std::vector<std::string>{"نص التسليح غير مفهوم: «0T10/M»",
                                                 "نص التسليح غير مفهوم: «T10@0»"}));
             // Both rows belong to C1, so a tie diameter here would mean that one of the refused
             // texts had still been used in part.
             EXPECT_FALSE(run.plan.columns[0].tie_dia);
         }},
        {"infinity and NaN are taken by no caller",
         "P,GROUND,wall,EXT_20,L,length,INF,m,1,,,,\n"
         "P,GROUND,slab,S1,L,area,12,m2,NAN,inf,4,1e999,T=15\n"
         "P,GROUND,check,SLAB_PERIM,L,check,INF,m,,,,,\n" +
             column_drawing,
         table_rows("COL", {{"MARK", "SIZE", ""}, {"C1", "INF", "5"}}),
         {},
         [](const ImportRun& run) {
             EXPECT_EQ(run.read_errors[0].second.message, "القيمة «INF» ليست رقماً موجباً");
             ASSERT_EQ(run.plan.slabs.size(), 1U);
             EXPECT_EQ(run.plan.slabs[0].x, 12);  // area only: x was not taken
             // The thickness 1e999 overflows and counts as not given, which lets the note T=15
             // supply 0.15.
             EXPECT_EQ(run.plan.slabs[0].thickness, 0.15);
             // The infinite perimeter reads as 0, but the floor keeps its entry.
             EXPECT_EQ(run.plan.slab_perimeter,
                       (std::vector<std::pair<std::string, double>>{{"الأرضي", 0}}));
             // The third column has no heading; its 5 keeps the column in the grid, and it is then
             // ignored.
             EXPECT_EQ(run.maps[0].roles, (std::vector<Role>{Mark, Size, Ignore}));
             EXPECT_EQ(messages(run.cell_issues)[0], "القطاع غير مفهوم: «INF»");
         }},
        {"a heading row at the last index leaves no data rows",
         column_drawing,
         table_rows("COL", {{"MARK", "SIZE"}, {"C1", "300x300"}}),
         {{UINT64_MAX, std::nullopt, {Mark, Size}}},
         [](const ImportRun& run) {
             // The first data row would be the heading row plus one, which wraps to 0 for
             // UINT64_MAX. The table would then be read from its top and C1 would get its 300
             // width.
             EXPECT_FALSE(run.plan.columns[0].width);
             EXPECT_EQ(run.cell_issues.size(), 1U);  // only: C1 has no schedule row
         }},
        {"unmarked rows after a beam missing from the floor plan go with it",
         "P,GROUND,beam,B1,L,count,1,,1,,,,\n",
         table_rows("BEAM_CONT", {{"MARK", "L"}, {"B1", "3"}, {"B2", "4"}, {"", "2"}}),
         {},
         [](const ImportRun& run) {
             // B2 is not in the drawing and is dropped. The unmarked row continues B2, so it must
             // not be added to B1 as a second span.
             ASSERT_EQ(run.plan.beams.size(), 1U);
             EXPECT_EQ(run.plan.beams[0].parts.size(), 3U);  // one span
         }},
        {"a first span without top bars takes the bars the others agree on",
         "",
         table_rows("BEAM_CONT", {{"MARK", "L", "TOP"}, {"B1", "3", ""}, {"B1", "4", "2T16"}}),
         {},
         [](const ImportRun& run) {
             // With no drawing the schedule alone makes the beam. Its first span has no top bars,
             // and the second one's 2T16 is the sole value to agree on.
             ASSERT_EQ(run.plan.beams.size(), 1U);
             EXPECT_EQ(run.plan.beams[0].top1, (model::Bars{2, 16}));
         }},
    };
    model::Project project;
    // The default settings hold the floor that GROUND resolves to.
    project.settings = model::default_settings();
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        ImportInput input;
        // Left unset when there are no records: a header alone would still count as a drawing, one
        // without rows.
        if (!fault.quantities.empty())
            input.quantities = std::string(quantities_header) + fault.quantities;
        input.tables = std::string(tables_header) + fault.tables;
        input.maps = fault.maps;
        fault.expect(run_import(project, input));
    }
}

}  // namespace
}  // namespace zorv::cad_import
