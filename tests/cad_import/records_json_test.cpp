/*
 * Pins the JSON form of the import records both ways: which keys may be left out, the exact error
 * texts, and the exact text the writers give. Most tests turn a literal into a json::Value with
 * parse and pass it to a read function, which returns either the record or an error message. The
 * round-trip tests send written text back along that path, and saved profiles also go through
 * json::TextReader, which works on the text itself and adds a line and column to its errors.
 */
#include "cad_import/records_json.hpp"

#include <gtest/gtest.h>

#include "json/text_reader.hpp"

namespace zorv::cad_import {
namespace {

using enum Role;

// Text that does not parse is reported and replaced by a default value, so the caller goes on
// without touching an empty result. EXPECT is used because gtest's ASSERT macros need a function
// returning void.
json::Value parse(std::string_view text) {
    auto value = json::parse_value(text);
    EXPECT_TRUE(value) << text;
    return value ? std::move(*value) : json::Value();
}

TEST(ReadImportInput, DefaultsAndReplacedLists) {
    const auto empty = read_import_input(parse("{}"));
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, ImportInput{});
    EXPECT_EQ(empty->profile, default_profile());
    // These figures pin the built-in profile, so a change to its defaults has to be made here too.
    EXPECT_EQ(empty->profile.floor_map.size(), 10U);
    EXPECT_EQ(empty->profile.door_block, "أسود 15");

    // A partial profile is laid over the defaults key by key: wall_types keeps its five entries.
    // The integer 1 is accepted for a floating-point field.
    const auto office = read_import_input(parse(R"({"profile":{"office":"ABC","slab_t":1}})"));
    ASSERT_TRUE(office);
    EXPECT_EQ(office->profile.office, "ABC");
    EXPECT_EQ(office->profile.slab_t, 1.0);
    EXPECT_EQ(office->profile.wall_types.size(), 5U);

    // An empty list is not the same as a missing one. It replaces the ten default floors with
    // none.
    const auto no_floors = read_profile(parse(R"({"floor_map":[]})"));
    ASSERT_TRUE(no_floors);
    EXPECT_TRUE(no_floors->floor_map.empty());
    EXPECT_EQ(no_floors->wall_types.size(), 5U);

    // Keys are matched by exact case and unknown ones are skipped, so "Quantities":5 neither sets
    // the text nor raises a type error. A role may be written as "Mark" or as {"Mark":null}, and a
    // mapping as an object or as an array in field order.
    const auto full = read_import_input(parse(
        R"({"quantities":"q","tables":"t","Quantities":5,"extra":{"x":[1]},
            "templates":[{"kind":"COL","roles":[["REF",{"Mark":null}]]}],
            "maps":[{"header_row":1,"roles":["Mark","Size"]},[0,null,[]]],
            "edits":[[0,1,2,"T16"]]})"));
    ASSERT_TRUE(full) << full.error();
    EXPECT_EQ(full->quantities, "q");
    EXPECT_EQ(full->templates[0].roles[0].second, Mark);
    EXPECT_EQ(full->maps[0], (TableMapping{1, std::nullopt, {Mark, Size}}));
    EXPECT_EQ(full->maps[1], TableMapping{});
    EXPECT_EQ(full->edits[0], (CellEdit{0, 1, 2, "T16"}));

    // The outer record may be an array too. Here a short one is accepted and the rest takes its
    // defaults, while a mapping array that stops before its roles is refused.
    const auto positional = read_import_input(parse(R"(["q","t"])"));
    ASSERT_TRUE(positional);
    EXPECT_EQ(positional->tables, "t");
    EXPECT_EQ(positional->profile, default_profile());
}

// Keys are checked in sorted order, not as written: {"quantities":1,"edits":2} complains about the
// 2, because edits sorts first. A missing field is reported only once the keys present have been
// read, so {"sub_row":-1} fails on the -1 and not on header_row.
TEST(ReadImportInput, FirstWrongKeyInByteOrderDecides) {
    // The message names the roles in this order, so adding, renaming or moving a role changes the
    // expected text.
    const std::string roles =
        "`Ignore`, `Mark`, `Floor`, `Count`, `Span`, `Size`, `Width`, `Depth`, `Length`, `Main`, "
        "`Ties`, `Top`, `Bottom`, `BottomL`, `BottomB`, `TopL`, `TopB`, `ExtraTop`, "
        "`ExtraBottom`, `ExtraTopStart`";
    struct Case {
        std::string_view json;
        std::string message;
    };
    // In the "invalid length" cases for short arrays, the number is the index of the first
    // required element that is lacking. [0] therefore gives 2 and not 1: sub_row at index 1 may be
    // left out, roles at index 2 may not. For a u64, 2.0 is refused although it is whole, and
    // 18446744073709551616, one above the largest u64, is treated as floating point.
    const Case cases[] = {
        {"null", "invalid type: null, expected struct ImportInput"},
        {"5", "invalid type: integer `5`, expected struct ImportInput"},
        {R"({"maps":null})", "invalid type: null, expected a sequence"},
        {R"({"quantities":null})", "invalid type: null, expected a string"},
        {R"({"profile":{"office":null}})", "invalid type: null, expected a string"},
        {R"({"profile":{"slab_t":null}})", "invalid type: null, expected f64"},
        {R"({"profile":{"floor_map":null}})", "invalid type: null, expected a sequence"},
        {R"({"quantities":1,"edits":2})", "invalid type: integer `2`, expected a sequence"},
        {R"({"maps":[{"roles":[]}]})", "missing field `header_row`"},
        {R"({"maps":[{"header_row":0}]})", "missing field `roles`"},
        {R"({"maps":[{}]})", "missing field `header_row`"},
        {R"({"maps":[{"header_row":2.0,"roles":[]}]})",
         "invalid type: floating point `2.0`, expected u64"},
        {R"({"maps":[{"header_row":-1,"roles":[]}]})", "invalid value: integer `-1`, expected u64"},
        {R"({"maps":[{"header_row":18446744073709551616,"roles":[]}]})",
         "invalid type: floating point `18446744073709552000.0`, expected u64"},
        {R"({"maps":[{"sub_row":-1}]})", "invalid value: integer `-1`, expected u64"},
        {R"({"maps":[{"roles":[1],"sub_row":-1}]})",
         "invalid type: integer `1`, expected string or map"},
        {R"({"maps":[[]]})", "invalid length 0, expected struct TableMapping with 3 elements"},
        {R"({"maps":[[0]]})", "invalid length 2, expected struct TableMapping with 3 elements"},
        {R"({"maps":[[0,null]]})",
         "invalid length 2, expected struct TableMapping with 3 elements"},
        {R"({"maps":[[0,null,[],4]]})", "invalid length 4, expected fewer elements in array"},
        {R"({"maps":[{"header_row":0,"roles":["mark"]}]})",
         "unknown variant `mark`, expected one of " + roles},
        {R"({"maps":[{"header_row":0,"roles":[{"Nope":null}]}]})",
         "unknown variant `Nope`, expected one of " + roles},
        {R"({"maps":[{"header_row":0,"roles":[{"Mark":1}]}]})",
         "invalid type: integer `1`, expected unit"},
        {R"({"maps":[{"header_row":0,"roles":[{}]}]})",
         "invalid value: map, expected map with a single key"},
        {R"({"edits":[[0,1,2]]})", "invalid length 3, expected a tuple of size 4"},
        {R"({"edits":[[0,1,2,"a","b"]]})", "invalid length 5, expected fewer elements in array"},
        {R"({"edits":[[0,1,2,3]]})", "invalid type: integer `3`, expected a string"},
        {R"({"templates":[{"roles":[["a"]]}]})", "invalid length 1, expected a tuple of size 2"},
    };
    for (const auto& c : cases) {
        const auto input = read_import_input(parse(c.json));
        // Stops at the first input wrongly accepted, since there would be no error to read on the
        // next line.
        ASSERT_FALSE(input) << c.json;
        EXPECT_EQ(input.error(), c.message) << c.json;
    }
}

// Both keys are needed here, although ImportInput lets either be left out. Inside the profile the
// defaults still apply, so {"profile":{}} reads as the default profile.
TEST(ReadSavedProfile, BothKeysRequired) {
    EXPECT_EQ(read_saved_profile(parse(R"({"profile":{}})")).error(), "missing field `templates`");
    EXPECT_EQ(read_saved_profile(parse(R"({"templates":[]})")).error(), "missing field `profile`");
    EXPECT_EQ(read_saved_profile(parse("[{}]")).error(),
              "invalid length 1, expected struct SavedProfile with 2 elements");
    EXPECT_EQ(read_saved_profile(parse("null")).error(),
              "invalid type: null, expected struct SavedProfile");
    const auto saved = read_saved_profile(parse(R"({"profile":{},"templates":[]})"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->profile, default_profile());
}

// The argument readers look up their own key in the object of arguments and put the argument and
// command names before the reader's message. A missing key and a null value give different texts.
TEST(ImportInputArg, ArgumentErrors) {
    EXPECT_EQ(import_input_arg(parse("{}"), "import_run").error(),
              "invalid args `input` for command `import_run`: command import_run missing required "
              "key input");
    EXPECT_EQ(import_input_arg(parse(R"({"input":null})"), "import_apply").error(),
              "invalid args `input` for command `import_apply`: invalid type: null, expected "
              "struct ImportInput");
    EXPECT_EQ(
        saved_profile_arg(parse(R"({"saved":{"profile":{}}})"), "import_profile_save").error(),
        "invalid args `saved` for command `import_profile_save`: missing field `templates`");
}

TEST(WriteRecords, WrittenThenReadGivesTheSame) {
    SavedProfile saved;
    // Arabic letters and quotes together: the check on the start of the text below expects the
    // quotes escaped and the letters left as they are.
    saved.profile.office = "مكتب \"س\"";
    // A quarter is exact in binary, so comparing for equality after the trip through text is
    // sound.
    saved.profile.slab_t = 0.25;
    saved.profile.floor_map = {{"GF", "الأرضي"}};
    // Empty names and an empty role list must survive as well, not be dropped.
    saved.templates = {{"COL", {{"REF", Mark}, {"", ExtraTopStart}}}, {"", {}}};
    const std::string text = write_saved_profiles({saved, SavedProfile{}});
    EXPECT_TRUE(
        text.starts_with(R"([{"profile":{"office":"مكتب \"س\"","floor_map":[["GF","الأرضي"]],)"))
        << text;
    const auto value = parse(text);
    // The size is asserted first because the next lines index both elements.
    ASSERT_EQ(value.items().size(), 2U);
    EXPECT_EQ(read_saved_profile(value.items()[0]), saved);
    EXPECT_EQ(read_saved_profile(value.items()[1]), SavedProfile{});

    // The stored text reads back through the text reader too.
    json::TextReader reader(text);
    std::vector<SavedProfile> stored;
    ASSERT_TRUE(model::io::read(reader, stored) && reader.finish());
    EXPECT_EQ(stored, (std::vector<SavedProfile>{saved, SavedProfile{}}));

    // UINT64_MAX has 64 significant bits and a double holds 53, so this value comes back equal
    // only if rows stay integers in both the writer and the parser.
    for (const TableMapping& mapping : {TableMapping{}, TableMapping{3, 4, {Ignore, Mark, TopB}},
                                        TableMapping{UINT64_MAX, UINT64_MAX, {}}}) {
        ImportRun run;
        // The mapping travels inside a run because write_import_run is what writes it.
        run.maps = {mapping};
        const auto written = parse(write_import_run(run));
        EXPECT_EQ(read_table_mapping(written.find("maps")->items()[0]), mapping);
    }
}

// The column is where the reader stood when it found the fault. A missing field shows at the
// closing brace, the 16th character of {"header_row":1}, and a bad number at its last digit.
TEST(WriteRecords, TextReaderKeepsRequiredFieldsAndCounts) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"header_row":1})", "missing field `roles` at line 1 column 16"},
        {R"([1])",
         "invalid length 2, expected struct TableMapping with 3 elements at line 1 column 3"},
        {R"({"header_row":-1,"roles":[]})",
         "invalid value: integer `-1`, expected u64 at line 1 column 16"},
    };
    for (const auto& [text, message] : cases) {
        json::TextReader reader(text);
        TableMapping mapping;
        ASSERT_FALSE(model::io::read(reader, mapping)) << text;
        EXPECT_EQ(reader.take_error().text(), message) << text;
    }
}

// The whole text is compared, so a new key, a moved key or another number format fails here.
// Floating-point fields keep a fraction, as in "count":2.0, while line numbers and totals are
// plain integers.
TEST(WriteImportRun, EveryKeyInOrder) {
    ImportRun run;
    run.plan.floors = {"الأرضي"};
    run.plan.beam_counts = {{"الأرضي", "B1", 2, 3}};
    run.plan.issues = {{"file", std::nullopt, "floor", Severity::Error, "«x»", 0}};
    // JSON has no infinity; the writer gives null in its place.
    run.plan.slab_perimeter = {{"الأرضي", std::numeric_limits<double>::infinity()}};
    RawTable table;
    table.kind = "COL";
    table.cells = {{"a\"b", ""}};
    run.tables = {table};
    run.maps = {TableMapping{}};
    // no_table is written as the largest u64 and not as null, unlike the empty col beside it.
    run.cell_issues = {{no_table, 0, std::nullopt, Severity::Note, "m"}};
    run.read_errors = {{"quantities.csv", {2, "bad"}}};
    // The writer prints this field as it stands. Two fits the entries above: one plan issue of
    // severity Error and one read error.
    run.errors = 2;
    run.changes = {{"الطابوق", "F", 1, 2, 3, "طول الحوائط", "م", 10, 12.5}};
    EXPECT_EQ(
        write_import_run(run),
        R"({"plan":{"floors":["الأرضي"],"blockwork":[],"openings":[],"slabs":[],"columns":[],)"
        R"("footings":[],"beams":[],"beam_counts":[{"floor":"الأرضي","mark":"B1","count":2.0,"line":3}],)"
        R"("issues":[{"sheet":"file","row":null,"field":"floor","sev":"Error","message":"«x»","line":0}],)"
        R"("slab_perimeter":[["الأرضي",null]]},)"
        R"("tables":[{"project":"","floor":"","kind":"COL","part":1,"cells":[["a\"b",""]]}],)"
        R"("maps":[{"header_row":0,"sub_row":null,"roles":[]}],)"
        R"("cell_issues":[{"table":18446744073709551615,"row":0,"col":null,"sev":"Note","message":"m"}],)"
        R"("read_errors":[["quantities.csv",{"line":2,"message":"bad"}]],"fatal":null,"errors":2,)"
        R"("warnings":0,"changes":[{"sheet":"الطابوق","floor":"F","removed":1,"added":2,"kept":3,)"
        R"("measure":"طول الحوائط","unit":"م","before":10.0,"after":12.5}]})");
    EXPECT_EQ(write_cad_export(std::nullopt), "null");
    // Absent tables keep their key with a null value instead of being left out.
    EXPECT_EQ(write_cad_export(CadExport{"/a", "a", 5, "q", std::nullopt}),
              R"({"folder":"/a","project":"a","modified":5,"quantities":"q","tables":null})");
}

}  // namespace
}  // namespace zorv::cad_import
