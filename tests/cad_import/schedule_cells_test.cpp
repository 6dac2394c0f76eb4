/*
 * Checks how single schedule cells become numbers, sections, meshes and bar specs, and how
 * unreadable ones are reported. The readers share a CellContext: column_unit_factors fills its
 * col_factors from whole columns, number_cell and section_cell then scale by them, and problems
 * are appended to the issue list the context points to. The order of calls matters, because
 * factors must be in place before a cell is read and messages are compared in sequence.
 */
#include "cad_import/schedule_cells.hpp"

#include <gtest/gtest.h>
#include "import_test_support.hpp"

namespace zorv::cad_import {
namespace {

using testing::messages;

using enum Role;

// The context points at the issues beside it, so a copied Fixture would still report into the
// first one's list. The loops below build a new one per case to keep factors and issues from
// carrying over.
struct Fixture {
    std::vector<CellIssue> issues;
    CellContext context{{8, 10, 12, 16}, {}, &issues, 3};
};

TEST(ColumnUnitFactors, SmallestNumberDecidesTheUnit) {
    struct Case {
        Cells cells;
        std::vector<std::pair<std::size_t, double>> factors;
        std::string_view note;
    };
    const TableMapping mapping{0, std::nullopt, {Mark, Width, Depth, Length}};
    // The smallest number sets the unit of its column: 30 means centimetres, 300 millimetres, 0.3
    // metres. In the fourth case 4.5 still makes column 1 centimetres, while 2.5 leaves column 2
    // in metres. A column without a number, such as Length here, gets no factor at all.
    const Case cases[] = {
        {{{"M", "W", "D", "L"}, {"C1", "30", "60", ""}, {"C2", "40", "-", ""}},
         {{1, 0.01}, {2, 0.01}},
         "الأبعاد المكتوبة كأرقام مفردة اعتُبرت بالسنتيمتر"},
        {{{"M", "W", "D", "L"}, {"C1", "300", "600"}, {"C2", "400"}},
         {{1, 0.001}, {2, 0.001}},
         "الأبعاد المكتوبة كأرقام مفردة اعتُبرت بالمليمتر"},
        {{{"M", "W", "D", "L"}, {"C1", "0.3", "0.6"}, {"C2", "0.4"}}, {{1, 1}, {2, 1}}, ""},
        {{{"M", "W", "D", "L"}, {"C1", "30", "2.5"}, {"C2", "4.5"}},
         {{1, 0.01}, {2, 1}},
         "الأبعاد المكتوبة كأرقام مفردة اعتُبرت بالسنتيمتر"},
        // Infinity is no number of the column.
        {{{"M", "W", "D", "L"}, {"C1", "INF", "0.6"}}, {{2, 1}}, ""},
    };
    for (const auto& c : cases) {
        Fixture f;
        column_unit_factors(f.context, c.cells, mapping);
        EXPECT_EQ(f.context.col_factors, c.factors);
        if (c.note.empty()) {
            EXPECT_TRUE(f.issues.empty());
        } else {
            // Two converted columns still give a single note, placed on the heading row without a
            // column.
            ASSERT_EQ(f.issues.size(), 1U);
            EXPECT_EQ(f.issues[0],
                      (CellIssue{3, 0, std::nullopt, Severity::Note, std::string(c.note)}));
        }
    }
}

TEST(DataRows, SkipHeadingsIgnoredAndEmptyCells) {
    const Cells cells = {{"MARK", "SIZE", "X"},
                         {"-", "\u2014", "_"},
                         {" C1 ", "300x600", "extra", "beyond"},
                         {"", "--", "z"}};
    // Headings take rows 0 and 1. Row 2 keeps two cells, since "extra" is under Ignore and
    // "beyond" has no role; row 3 has only a blank and dashes under its used roles and is dropped.
    const auto rows = data_rows(cells, {0, 1, {Mark, Size, Ignore}});
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].row, 2U);
    ASSERT_EQ(rows[0].cells.size(), 2U);
    EXPECT_EQ(rows[0].cells[0].text, " C1 ");
    EXPECT_EQ(rows[0].first(Size)->col, 1U);
    // A heading row at the last possible index leaves no data rows.
    const std::uint64_t last = UINT64_MAX;
    // One past this index wraps to 0, which would read the headings themselves as data.
    EXPECT_TRUE(data_rows(cells, {last, std::nullopt, {Mark, Size}}).empty());
    EXPECT_TRUE(data_rows(cells, {0, last, {Mark, Size}}).empty());
    Fixture f;
    column_unit_factors(f.context, {{"W"}, {"30"}}, {last, std::nullopt, {Width}});
    EXPECT_TRUE(f.context.col_factors.empty());
}

TEST(RebarCell, WarnsAndNotes) {
    struct Case {
        std::string_view text;
        std::optional<double> spacing;  // none: refused
        std::vector<std::string> messages;
    };
    // A spacing of 40 is taken as centimetres but 50 as millimetres. 50 and 400 pass without a
    // warning; 450 gets one and is still kept.
    const Case cases[] = {
        {"T13@40",
         400,
         {"القطر 13 غير موجود في جدول الأوزان", "التباعد 40 اعتُبر بالسنتيمتر ← 400 مم"}},
        {"T12@450", 450, {"تباعد غير معتاد: 450 مم"}},
        {"T12@50", 50, {}},
        {"T12@400", 400, {}},
        {"2T12.5", std::nullopt, {"القطر 12.5 غير موجود في جدول الأوزان"}},
        {"ABC", std::nullopt, {"نص التسليح غير مفهوم: «ABC»"}},
    };
    for (const auto& c : cases) {
        Fixture f;
        const auto spec = rebar_cell(f.context, 5, 2, c.text);
        EXPECT_EQ(messages(f.issues), c.messages) << c.text;
        if (spec) {
            EXPECT_EQ(spec->spacing, c.spacing) << c.text;
        }
        for (const auto& issue : f.issues) {
            EXPECT_EQ(issue.table, 3U);
            EXPECT_EQ(issue.row, 5U);
            EXPECT_EQ(issue.col, 2U);
        }
    }
    Fixture f;
    EXPECT_FALSE(rebar_cell(f.context, 5, 2, "ABC"));
    EXPECT_EQ(f.issues[0].sev, Severity::Error);
}

TEST(NumberSectionAndMeshCells, ReadAndRecord) {
    Fixture f;
    // Only column 4 has a factor, so "45" there becomes 0.45 while "2.5" in column 5 stays as
    // written.
    f.context.col_factors = {{4, 0.01}};
    EXPECT_EQ(number_cell(f.context, 1, 4, "45"), 0.45);
    EXPECT_EQ(number_cell(f.context, 1, 5, "2.5"), 2.5);
    EXPECT_EQ(number_cell(f.context, 1, 4, "abc"), std::nullopt);
    EXPECT_EQ(number_cell(f.context, 1, 4, "INF"), std::nullopt);
    const auto size = [&](std::string text) {
        DataRow row{1, {{0, Mark, "C1"}, {3, Size, text}}};
        return section_cell(f.context, row);
    };
    using Pair = std::pair<std::optional<double>, std::optional<double>>;
    EXPECT_EQ(size("0.05x0.6"), (Pair{0.05, 0.6}));
    EXPECT_EQ(size("0.6x0.05"), (Pair{0.6, 0.05}));
    EXPECT_EQ(size("abc"), Pair{});
    DataRow split{1, {{4, Width, "30"}, {5, Depth, "x"}}};
    EXPECT_EQ(section_cell(f.context, split), (Pair{0.3, std::nullopt}));
    EXPECT_EQ(mesh_cell(f.context, 1, 6, "5T12"), model::Mesh{});
    EXPECT_EQ(mesh_cell(f.context, 1, 6, "T12@150"), (model::Mesh{12, 150}));
    // The list also proves a silence: "0.05x0.6" warns about its section, whereas "0.6x0.05" adds
    // no message.
    const std::vector<std::string> expected = {
        "ليس رقماً: «abc»",
        "ليس رقماً: «INF»",
        "قطاع غير معتاد: 0.05 × 0.6 م",
        "القطاع غير مفهوم: «abc»",
        "ليس رقماً: «x»",
        "فرش القاعدة يحتاج تباعد (مثل Ø12@150): «5T12»",
    };
    EXPECT_EQ(messages(f.issues), expected);
    EXPECT_EQ(f.issues[2].col, 3U);
    EXPECT_EQ(f.issues[2].sev, Severity::Warn);
}

}  // namespace
}  // namespace zorv::cad_import
