/*
 * Checks how the columns of a schedule get their roles. header_role judges one heading for a table
 * kind, and cell_role lets a saved template answer first. guess_mapping applies this to a whole
 * table to find the heading row, a possible sub-heading and one role per column, and can fall back
 * on the cells where headings say too little. resolve_mappings sits on top: it keeps the mappings
 * it is given and guesses those for the remaining tables.
 */
#include "cad_import/table_roles.hpp"

#include <gtest/gtest.h>
#include "import_test_support.hpp"

namespace zorv::cad_import {
namespace {

using testing::raw_table;

using enum Role;

}  // namespace

// GoogleTest finds PrintTo by argument-dependent lookup, which does not look inside an unnamed
// namespace, so the namespace is closed before it and reopened after. A failure then prints
// heading row, sub-heading row or "-", and the role numbers, instead of raw bytes.
void PrintTo(const TableMapping& m, std::ostream* os) {
    *os << m.header_row << "/" << (m.sub_row ? std::to_string(*m.sub_row) : "-") << ":";
    for (const Role r : m.roles)
        *os << " " << static_cast<int>(r);
}

namespace {

TEST(HeaderRole, PerKind) {
    struct Case {
        std::string_view kind;
        std::string_view heading;
        std::optional<Role> role;
    };
    // The same heading can mean different things by kind: HEIGHT is the depth of a footing or beam
    // but nothing in a column schedule, and SPAN counts only for continuous beams. Longer headings
    // need care too, as "No." is a count while "No. of bars" and "Col. No." are not. For footings,
    // a direction without a layer goes to the bottom mesh. A kind without roles, such as SLAB,
    // gives none even for MARK.
    const Case cases[] = {
        {"COL", "No.", Count},
        {"COL", "Col. No.", std::nullopt},
        {"BEAM_SIMPLE", "NOS.", Count},
        {"BEAM_CONT", "QTY", std::nullopt},  // no count in continuous schedules
        {"COL", "No. of bars", std::nullopt},
        {"COL", "B x D", Size},
        {"COL", "WIDTH X DEPTH", Width},
        {"COL", "Remarks", std::nullopt},
        {"FOOTING", "Remarks", std::nullopt},
        {"FOOTING", "HEIGHT", Depth},
        {"BEAM_SIMPLE", "HEIGHT", Depth},
        {"COL", "HEIGHT", std::nullopt},
        {"COL", "HEIGHT / LENGTH", std::nullopt},  // Length is not a column role
        {"FOOTING", "BOTTOM LONG", BottomL},
        {"FOOTING", "BOT. SHORT", BottomB},
        {"FOOTING", "TOP", TopL},
        {"FOOTING", "TOP SHORT", TopB},
        {"FOOTING", "LONG DIRECTION", BottomL},
        {"FOOTING", "SHORT علوي", BottomB},
        {"FOOTING", "MAIN", Bottom},
        {"FOOTING", "BOTTOM", Bottom},
        {"COL", "TOP", std::nullopt},
        {"BEAM_CONT", "EXTRA TOP (START)", ExtraTopStart},
        {"BEAM_SIMPLE", "EXTRA TOP (START)", std::nullopt},
        {"BEAM_SIMPLE", "EXTRA TOP", ExtraTop},
        {"BEAM_SIMPLE", "ADD. BOT", ExtraBottom},
        {"BEAM_CONT", "SPAN", Span},
        {"BEAM_SIMPLE", "SPAN", std::nullopt},
        {"COL", "MARK", Mark},
        {"COL", "رقم العمود", Mark},
        {"COL", "الدور", Floor},
        {"COL", "ID", Mark},
        {"COL", "كانات", Ties},
        {"COL", "التسليح الرئيسي", Main},
        {"BEAM_SIMPLE", "L", Length},
        {"BEAM_SIMPLE", "b", Width},
        {"BEAM_SIMPLE", "h", Depth},
        {"BEAM_SIMPLE", "Lenght", Length},
        {"SLAB", "MARK", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(header_role(c.kind, c.heading), c.role) << c.kind << " " << c.heading;
}

TEST(CellRole, TemplatesGiveTheirRoleUnchecked) {
    // Template headings match regardless of case and extra spaces. Top is no role that header_role
    // gives to a column schedule, so getting it here shows that the template's answer is not
    // checked against the kind. Headings missing from the template fall back to the usual rules,
    // as MARK does.
    const TableTemplate tmpl{"COL", {{" top  bars ", Top}, {"Remarks", Ignore}}};
    EXPECT_EQ(cell_role(&tmpl, "COL", "TOP BARS"), Top);
    EXPECT_EQ(cell_role(&tmpl, "COL", "remarks"), Ignore);
    EXPECT_EQ(cell_role(&tmpl, "COL", "MARK"), Mark);
    EXPECT_EQ(cell_role(&tmpl, "COL", "Notes"), std::nullopt);
}

const FloorTest no_floor = [](std::string_view) { return false; };

TEST(GuessMapping, Layouts) {
    struct Case {
        std::string_view name;
        RawTable table;
        FloorTest floor;
        TableMapping mapping;
    };
    // The floor test is handed in by the caller, so these layouts need no project or floor names
    // from one.
    const FloorTest first_floor = [](std::string_view t) { return t == "FIRST FLOOR"; };
    // Title rows are skipped until a row gives roles, and row 0 with Ignore throughout is the
    // answer when none does. The search for a sub-heading steps over an empty row and accepts
    // dashes, but stops at a row with digits. A size heading over two number columns splits into
    // Width and Depth. Under floor headings the roles come from the cells, 300X500 giving Size and
    // 6Ø16 giving Main, and only for the floor that passes the test.
    const Case cases[] = {
        {"empty", raw_table("COL", "", {}), no_floor, {0, std::nullopt, {}}},
        {"other kind",
         raw_table("SLAB", "", {{"MARK", "SIZE"}, {"S1", "200x300"}}),
         no_floor,
         {0, std::nullopt, {Ignore, Ignore}}},
        {"heading below a title",
         raw_table("COL", "",
                   {{"", ""}, {"COLUMN SCHEDULE", ""}, {"MARK", "SIZE"}, {"C1", "300x600"}}),
         no_floor,
         {2, std::nullopt, {Mark, Size}}},
        {"no heading found",
         raw_table("COL", "", {{"", ""}, {"C1", "x"}}),
         no_floor,
         {0, std::nullopt, {Ignore, Ignore}}},
        {"dash sub-heading",
         raw_table("BEAM_SIMPLE", "",
                   {{"MARK", "TOP", "BOT"}, {}, {"-", "-", "-"}, {"B1", "2T16", "3T16"}}),
         no_floor,
         {0, 2, {Mark, Top, Bottom}}},
        {"digits end the search for a sub-heading",
         raw_table("BEAM_SIMPLE", "",
                   {{"MARK", "TOP", "BOT"}, {"B1", "2T16", "3T16"}, {"MARK", "L", "W"}}),
         no_floor,
         {0, std::nullopt, {Mark, Top, Bottom}}},
        {"sub-heading roles",
         raw_table("BEAM_SIMPLE", "",
                   {{"MARK", "SECTION", "", "BARS", ""},
                    {"", "B", "H", "TOP", "Remarks"},
                    {"B1", "300", "600", "2T16", ""}}),
         no_floor,
         {0, 1, {Mark, Width, Depth, Top, Ignore}}},
        {"size over two number columns",
         raw_table("COL", "", {{"MARK", "SIZE", "", "MAIN"}, {"C1", "300", "600", "8T16"}}),
         no_floor,
         {0, std::nullopt, {Mark, Width, Depth, Main}}},
        {"columns by floor, this floor",
         raw_table("COL", "",
                   {{"MARK", "GROUND FLOOR", "", "FIRST FLOOR", ""},
                    {"C1", "300X600", "8Ø16", "300X500", "6Ø16"}}),
         first_floor,
         {0, std::nullopt, {Mark, Ignore, Ignore, Size, Main}}},
        {"columns by floor, no floor named",
         raw_table("COL", "",
                   {{"MARK", "GROUND FLOOR", "", "FIRST FLOOR", ""},
                    {"C1", "300X600", "8Ø16", "300X500", "6Ø16"}}),
         no_floor,
         {0, std::nullopt, {Mark, Ignore, Ignore, Ignore, Ignore}}},
        {"side by side groups",
         raw_table("BEAM_SIMPLE", "",
                   {{"MARK", "SIZE-A", "TOP", "SIZE-B", "TOP"},
                    {"B1", "300x600", "2T16", "300x500", "2T12"}}),
         [](std::string_view t) { return t == "SIZE-B TOP"; },
         {0, std::nullopt, {Mark, Ignore, Ignore, Size, Top}}},
        {"side by side groups, none of this floor",
         raw_table("BEAM_SIMPLE", "",
                   {{"MARK", "SIZE-A", "TOP", "SIZE-B", "TOP"},
                    {"B1", "300x600", "2T16", "300x500", "2T12"}}),
         no_floor,
         {0, std::nullopt, {Mark, Size, Top, Ignore, Ignore}}},
    };
    // Side by side groups are tested by their joined headings, such as "SIZE-B TOP". When no group
    // passes, the first one is used, whereas columns under floor headings are then all ignored
    // except the mark.
    for (const auto& c : cases)
        EXPECT_EQ(guess_mapping(c.table, {}, c.floor), c.mapping) << c.name;
}

TEST(InferColumnRole, MajorityOfReadableCells) {
    const Cells cells = {{"h", "h", "h"},
                         {"300x600", "8T16", "T10@150"},
                         {"300x500", "-", "T10@200"},
                         {"ABC", "6T16", "?"}};
    // Cells that cannot be read do not outvote the others: two sizes win over "ABC". A count makes
    // main bars and a spacing makes ties.
    EXPECT_EQ(infer_column_role(cells, 0, 1), Size);
    EXPECT_EQ(infer_column_role(cells, 1, 1), Main);
    EXPECT_EQ(infer_column_role(cells, 2, 1), Ties);
    // Column 3 lies past the end of the rows and must give no role rather than read out of range.
    EXPECT_EQ(infer_column_role(cells, 3, 1), std::nullopt);
    // "T16" has neither count nor spacing, so it settles nothing.
    const Cells unreadable = {{"x"}, {"ABC"}, {"DEF"}, {"T16"}};
    EXPECT_EQ(infer_column_role(unreadable, 0, 1), std::nullopt);
}

TEST(ResolveMappings, GivenMapsAreUsedUnchanged) {
    model::Project project;
    const std::vector<RawTable> tables = {raw_table("COL", "", {{"MARK", "SIZE"}}),
                                          raw_table("COL", "", {{"MARK", "SIZE"}}),
                                          raw_table("COL", "", {{"MARK", "SIZE"}})};
    // Two mappings for three tables. The first points at rows the table does not have and the
    // second has no roles, yet both must come back as given; only the third table is guessed.
    const std::vector<TableMapping> maps = {{7, 9, {Top}}, {0, std::nullopt, {}}};
    const auto resolved = resolve_mappings(tables, maps, {}, project, Profile{});
    ASSERT_EQ(resolved.size(), 3U);
    EXPECT_EQ(resolved[0], maps[0]);
    EXPECT_EQ(resolved[1], maps[1]);
    EXPECT_EQ(resolved[2], (TableMapping{0, std::nullopt, {Mark, Size}}));
}

TEST(ResolveMappings, TemplatesOfTheTableKind) {
    model::Project project;
    const std::vector<TableTemplate> templates = {{"FOOTING", {{"REF", Count}}},
                                                  {"COL", {{"REF", Ignore}, {"DIMS", Size}}}};
    // REF is in both templates, as Count for footings and Ignore for columns, so the result shows
    // which one was used. MAIN is in neither and gets its role from the heading rules.
    const auto resolved = resolve_mappings({raw_table("COL", "", {{"REF", "DIMS", "MAIN"}})}, {},
                                           templates, project, Profile{});
    EXPECT_EQ(resolved[0], (TableMapping{0, std::nullopt, {Ignore, Size, Main}}));
}

}  // namespace
}  // namespace zorv::cad_import
