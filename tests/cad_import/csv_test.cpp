/*
 * Checks the path from CSV text to typed data: text is cut into records, records into fields, and
 * fields into quantity rows or table grids. Both readers put a bad record in a list of errors and
 * go on with the next one, while a quantities text without the needed header columns fails as a
 * whole. Lines in rows and errors number the non-blank records with the header as 1, so they drift
 * from an editor's numbering once blank lines or quoted breaks occur.
 */
#include "cad_import/csv.hpp"

#include <gtest/gtest.h>

namespace zorv::cad_import {
namespace {

using Fields = std::vector<std::string>;

// Thirteen columns, of which x, y, thickness and notes may be absent; FatalTexts reads a file
// without them. Records may also stop short, and the fields they lack then read as empty.
constexpr std::string_view quantities_header =
    "project,floor,category,type,layer,kind,value,unit,objects,x,y,thickness,notes\n";

TEST(SplitCsvRecords, MarksLineEndsQuotesAndBlanks) {
    struct Case {
        std::string_view text;
        std::vector<std::string> records;
    };
    // Leading byte order marks go, even two in a row, and so do carriage returns directly before a
    // line feed, also inside quotes. Blank records are dropped, so a text of marks and line feeds
    // gives an empty list.
    const Case cases[] = {
        {"\xEF\xBB\xBF\xEF\xBB\xBF"
         "a\nb",
         {"a", "b"}},
        {"a\r\nb\r\r\n", {"a", "b"}},
        {"a\rb\n", {"a\rb"}},  // a lone CR ends nothing
        {"\"x\r\ny\",z\r\nw", {"\"x\ny\",z", "w"}},
        {"a\n\n  \t\nb", {"a", "b"}},
        {"a,\"open\nb\nc", {"a,\"open\nb\nc"}},  // never closed: takes the rest
        {"ab\"c\nd\"", {"ab\"c\nd\""}},          // every quote counts
        {"a\xEF\xBB\xBF", {"a\xEF\xBB\xBF"}},    // a later mark is a character
        {"\xEF\xBB\xBF\n\n", {}},
    };
    for (const auto& c : cases) {
        const auto split = split_csv_records(c.text);
        EXPECT_EQ(std::vector<std::string>(split.records.begin(), split.records.end()), c.records)
            << c.text;
    }
}

TEST(SplitCsvFields, QuotesAndTrimming) {
    struct Case {
        std::string_view record;
        Fields fields;
    };
    // A quote opens a quoted field only as its very first character. In the third case the blank
    // before it makes it plain text, so the comma splits the field. The record splitter is
    // stricter: there a quote in mid-field also toggles quoting. Trimming comes after unquoting,
    // which is why " padded " loses its inner blanks, and an empty record still has one empty
    // field.
    const Case cases[] = {
        {"a,\"b\"\"c\",d", {"a", "b\"c", "d"}},
        {"ab\"c,d", {"ab\"c", "d"}},
        {" \"a,b\"", {"\"a", "b\""}},
        {"a,", {"a", ""}},
        {"\"x\"y,z", {"xy", "z"}},
        {"", {""}},
        {"\"a,\nb\"", {"a,\nb"}},
        {"\" padded \" , x", {"padded", "x"}},
        {"\"unclosed,rest", {"unclosed,rest"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(split_csv_fields(c.record), c.fields) << c.record;
}

TEST(ReadQuantitiesCsv, RecordsNumbersAndErrors) {
    const std::string text = std::string(quantities_header) +
                             "P,GF,Wall,EXT_20,L1,Length,12.5,m,3,,,,\n"
                             "\n"
                             "P,GF,\"sl\nab\",S1,L2,AREA,\u0661\u0662,m2,1,3,4,0.2,T=15\n"
                             "P,GF,CHECK,xyz,L,xyz,abc,,,,,,\n"
                             "P,GF,door,D1,L,volume,abc,,,,,,\n"
                             "P,GF,door,D1,L,count,-1,,,,,,\n"
                             "P,GF,door,D1,L,count,INF,,,,,,\n"
                             "P,GF,door,D1,L,count,0,,3.9,0,-1, ,\n"
                             "P,GF,door,D1,L,count,1,,-2,inf,NaN,1e999\n"
                             "P,GF,door,D1,L,count,1,,abc\n"
                             "P,GF,check,x,L,,-5,,\n";
    const auto file = read_quantities_csv(text);
    ASSERT_TRUE(file);
    const std::vector<ReadError> errors = {
        {5, "نوع القياس «volume» غير معروف (length / area / count)"},
        {6, "القيمة «-1» ليست رقماً موجباً"},
        {7, "القيمة «INF» ليست رقماً موجباً"},
    };
    // A refused record must not stop the reader or shift the numbering of later ones.
    EXPECT_EQ(file->errors, errors);
    ASSERT_EQ(file->rows.size(), 7U);
    const auto& wall = file->rows[0];
    EXPECT_EQ(wall.line, 2U);
    EXPECT_EQ(wall.category, "wall");
    EXPECT_EQ(wall.kind, MeasureKind::length);
    EXPECT_EQ(wall.value, 12.5);
    EXPECT_EQ(wall.objects, 3U);
    EXPECT_EQ(wall.type, "EXT_20");
    EXPECT_FALSE(wall.x);
    const auto& slab = file->rows[1];
    EXPECT_EQ(slab.line, 3U);  // blank line not counted
    // Category is put in lower case and keeps the break inside its quotes, while type keeps its
    // case, as EXT_20 shows.
    EXPECT_EQ(slab.category, "sl\nab");
    EXPECT_EQ(slab.kind, MeasureKind::area);
    // Arabic-Indic digits are read as numbers.
    EXPECT_EQ(slab.value, 12);
    EXPECT_EQ(slab.x, 3);
    EXPECT_EQ(slab.y, 4);
    EXPECT_EQ(slab.thickness, 0.2);
    EXPECT_EQ(slab.notes, "T=15");
    const auto& check = file->rows[2];
    EXPECT_EQ(check.line, 4U);  // the quoted line break counts once
    // The category decides here: a check record needs neither a known kind nor a readable value,
    // so "xyz" and "abc" give kind check and value 0 instead of two errors.
    EXPECT_EQ(check.kind, MeasureKind::check);
    EXPECT_EQ(check.value, 0);
    const auto& zero = file->rows[3];
    // Zero is accepted as a count, but a size of 0, -1 or blank counts as not given. Objects are
    // cut to a whole number, 3.9 to 3.
    EXPECT_EQ(zero.value, 0);
    EXPECT_EQ(zero.objects, 3U);
    EXPECT_FALSE(zero.x);
    EXPECT_FALSE(zero.y);
    EXPECT_FALSE(zero.thickness);
    const auto& not_finite = file->rows[4];
    // Objects cannot be refused, so a negative or unreadable number becomes 0 and the row stays.
    EXPECT_EQ(not_finite.objects, 0U);
    EXPECT_FALSE(not_finite.x);
    EXPECT_FALSE(not_finite.y);
    EXPECT_FALSE(not_finite.thickness);
    EXPECT_EQ(not_finite.notes, "");
    EXPECT_EQ(file->rows[5].objects, 0U);
    EXPECT_EQ(file->rows[5].line, 10U);
}

TEST(ReadQuantitiesCsv, CheckValueAndObjectsRefuseInfinity) {
    const auto file = read_quantities_csv(std::string(quantities_header) +
                                          "P,GF,check,x,L,,inf,,inf\nP,GF,check,x,L,,7,,1e10\n");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->rows.size(), 2U);
    EXPECT_EQ(file->rows[0].value, 0);
    // Infinity becomes 0, but a finite number too large for 32 bits stops at the largest value,
    // 4294967295, so 1e10 does not wrap round.
    EXPECT_EQ(file->rows[0].objects, 0U);
    EXPECT_EQ(file->rows[1].value, 7);
    EXPECT_EQ(file->rows[1].objects, 4294967295U);
}

TEST(ReadQuantitiesCsv, FatalTexts) {
    struct Case {
        std::string_view text;
        std::string_view message;
    };
    // Just one missing column is named: the last text lacks both floor and objects, and the
    // message speaks of floor.
    const Case cases[] = {
        {"\xEF\xBB\xBF\r\n\n", "الملف فارغ"},
        {"project,floor,category,type,layer,kind,value,unit\n",
         "العمود «objects» غير موجود في رأس الملف"},
        {"project,category,type,layer,kind,value,unit\n", "العمود «floor» غير موجود في رأس الملف"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read_quantities_csv(c.text).error(), c.message);
    // Case and surrounding blanks of header names do not matter; order is free.
    const auto file = read_quantities_csv(
        "Project ,FLOOR,objects,category,type,layer,kind,value,unit\nP,GF,2,wall,T,L,length,1,m\n");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->rows.size(), 1U);
    EXPECT_EQ(file->rows[0].objects, 2U);
}

TEST(ReadQuantitiesCsv, CrLfReadsLikeLf) {
    const std::string lf =
        std::string(quantities_header) + "P,GF,wall,T,L,length,1,m,1,,,,\"a\nb\"\n";
    std::string crlf;
    for (const char c : lf) {
        // Puts a carriage return before the break inside the quoted note too, so both ways of
        // ending a record and of breaking a field are compared, line numbers included.
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    const auto a = read_quantities_csv(lf);
    const auto b = read_quantities_csv(crlf);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->rows, b->rows);
}

TEST(ParseTableKind, PrefixesAndParts) {
    struct Case {
        std::string_view in;
        std::string_view kind;
        std::uint32_t part;
    };
    // The prefix is removed in either case and as often as it repeats, and the kind comes out in
    // upper case. A part that is 0, not a number or too large for 32 bits (4294967296 is 2^32)
    // falls back to 1.
    const Case cases[] = {
        {"KX_TABLE_COL", "COL", 1},
        {"kx_table_beam_cont#2", "BEAM_CONT", 2},
        {"KX_TABLE_FOOTING#0", "FOOTING", 1},
        {"KX_TABLE_COL#x", "COL", 1},
        {"KX_TABLE_KX_TABLE_COL # 3", "COL", 3},
        {"COL", "COL", 1},
        {"COL#+4", "COL", 4},
        {"COL#4294967296", "COL", 1},
        {"", "", 1},
    };
    for (const auto& c : cases) {
        const auto [kind, part] = parse_table_kind(c.in);
        EXPECT_EQ(kind, c.kind) << c.in;
        EXPECT_EQ(part, c.part) << c.in;
    }
}

constexpr std::string_view tables_header = "project,floor,table_kind,row,col,text\n";

TEST(ReadTablesRawCsv, GridsAndRowNumbers) {
    struct Case {
        std::string_view row;
        std::string_view col;
        bool accepted;
    };
    // Indexes run from 0 to 9999. The last two cases sit on either side of the 64-bit limit, so
    // neither a huge value nor an overflowing one may slip through as a small index.
    const Case cases[] = {
        {"+3", "1", true},
        {"-1", "1", false},
        {"3.0", "1", false},
        {"", "1", false},
        {"1", "x", false},
        {"+", "1", false},
        {"9999", "0", true},
        {"10000", "0", false},
        {"0", "10000", false},
        {"18446744073709551615", "0", false},
        {"18446744073709551616", "0", false},
    };
    for (const auto& c : cases) {
        const std::string text = std::string(tables_header) + "P,GF,KX_TABLE_COL," +
                                 std::string(c.row) + "," + std::string(c.col) + ",X\n";
        const auto file = read_tables_raw_csv(text);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->errors.empty(), c.accepted) << c.row << "," << c.col;
        // A refused record must not leave an empty table behind.
        EXPECT_EQ(file->tables.size(), c.accepted ? 1U : 0U);
        if (!c.accepted) {
            EXPECT_EQ(file->errors[0].message, "رقم الصف/العمود غير صحيح («" + std::string(c.row) +
                                                   "»، «" + std::string(c.col) + "»)");
        }
    }
}

TEST(ReadTablesRawCsv, CellBoundsRefuseTheRecord) {
    // 21 rows by 9,999 columns passes 200,000 cells in one table.
    std::string text(tables_header);
    // One cell in the last column makes the table 10,000 columns wide, so rows 0 to 19 use up
    // exactly 200,000 cells and row 20 is the first one too many.
    text += "P,GF,COL,0,9999,wide\n";
    for (int row = 1; row <= 20; ++row)
        text += "P,GF,COL," + std::to_string(row) + ",0,x\n";
    const auto file = read_tables_raw_csv(text);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->errors.size(), 1U);
    // Row n stands on line n + 2, after the header and the wide record.
    EXPECT_EQ(file->errors[0].line, 22U);
    EXPECT_EQ(file->errors[0].message, "رقم الصف/العمود غير صحيح («20»، «0»)");
    EXPECT_EQ(file->tables[0].cells.size(), 20U);

    // Eleven tables of 200,000 cells pass 2,000,000 in all.
    std::string many(tables_header);
    for (int t = 0; t < 11; ++t)
        many += "P,GF,COL#" + std::to_string(t + 1) + ",19,9999,x\n";
    const auto all = read_tables_raw_csv(many);
    ASSERT_TRUE(all);
    // Ten tables reach 2,000,000 cells exactly; the eleventh is refused before it is created.
    EXPECT_EQ(all->tables.size(), 10U);
    ASSERT_EQ(all->errors.size(), 1U);
    EXPECT_EQ(all->errors[0].line, 12U);
}

TEST(ReadTablesRawCsv, TablesInOrderOfFirstRecordAndShapedGrids) {
    // Tables are told apart by floor as written and by the kind without its prefix, ignoring case.
    // So kx_table_col joins the first table, but floor gf starts another.
    const std::string text = std::string(tables_header) +
                             "P,GF,KX_TABLE_COL,1,1,A\n"
                             "P,GF,KX_TABLE_BEAM_SIMPLE,0,0,B\n"
                             "P,GF,kx_table_col,3,4,C\n"
                             "P,GF,KX_TABLE_COL,1,1,A2\n"
                             "P,gf,KX_TABLE_COL,0,0,other floor\n"
                             "P,GF,KX_TABLE_COL,2,2, \n"
                             "P,GF,KX_TABLE_COL,5,6,\n"
                             "P,GF,KX_TABLE_EMPTY,4,4,\n";
    const auto file = read_tables_raw_csv(text);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->tables.size(), 4U);
    EXPECT_EQ(file->tables[0].kind, "COL");
    EXPECT_EQ(file->tables[1].kind, "BEAM_SIMPLE");
    EXPECT_EQ(file->tables[2].floor, "gf");
    EXPECT_EQ(file->tables[3].kind, "EMPTY");
    EXPECT_TRUE(file->tables[3].cells.empty());
    // Rows 1..5 and columns 1..6 of the first table stay; trailing empty
    // rows and columns stay too.
    const std::vector<std::vector<std::string>> grid = {
        {"A2", "", "", "", "", ""}, {"", "", "", "", "", ""}, {"", "", "", "C", "", ""},
        {"", "", "", "", "", ""},   {"", "", "", "", "", ""},
    };
    // Unused row 0 and column 0 are cut off, which moves C from 3, 4 to 2, 3. The later A2
    // replaces A, and the empty text at 5, 6 still sets the extent.
    EXPECT_EQ(file->tables[0].cells, grid);
}

TEST(ReadTablesRawCsv, MissingFieldsReadEmpty) {
    const auto file =
        read_tables_raw_csv(std::string(tables_header) + "P,GF,COL,0\nP,GF,COL,0,0\n");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->errors.size(), 1U);
    EXPECT_EQ(file->errors[0].message, "رقم الصف/العمود غير صحيح («0»، «»)");
    EXPECT_TRUE(file->tables[0].cells.empty());  // only an empty text
}

}  // namespace
}  // namespace zorv::cad_import
