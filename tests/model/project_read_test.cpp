/*
 * Checks how a project is read from JSON along two paths: from the text of a stored row, whose
 * errors end in a line and column, and from a command argument, whose errors carry no place. The
 * helpers reduce a read to "ok" or its error text, so a table can hold successes and failures
 * alike. The argument helper reads each text twice, from a parsed value and straight from the
 * text, and requires both to agree. The later tests build lists of over a thousand rows and derive
 * the expected error places from those of one-row lists.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "json/value.hpp"
#include "model/project_json.hpp"

namespace zorv::model {
namespace {

// The error of the stored-row reader, or "ok".
std::string text_error(std::string_view text) {
    // A row that reads well gives "ok", so nothing of the project itself is compared here; tests
    // that care about the fields call the reader directly.
    auto project = read_project_text(text);
    return project ? std::string("ok") : project.error();
}

// Works on a result already in hand, so the parsed and the in-place read can be put side by side
// in the same form.
std::string answer(const std::expected<Project, std::string>& project) {
    return project ? std::string("ok") : project.error();
}

// The error of the command-argument reader, or "ok": read from the parsed
// value, and where it lies in the text, which must answer the same.
std::string value_error(std::string_view text) {
    // parse_value builds the tree, while check_value is asked only whether the text is good JSON.
    // Their messages must match word for word, place included.
    auto value = json::parse_value(text);
    auto checked = json::check_value(text);
    EXPECT_EQ(checked ? "ok" : checked.error().text(), value ? "ok" : value.error().text()) << text;
    // The prefix keeps syntax errors apart from type errors in the tables. These messages do carry
    // a line and column, since they come from the JSON parser and not from the project reader.
    if (!value) return "not JSON: " + value.error().text();
    auto project = read_project_value(*value);
    // Reached only when the parser took a text that the checker refused. The mismatch is already
    // recorded above, and the in-place read is left out because the text did not pass its check.
    if (!checked) return answer(project);
    // TextValue is made over the same characters, so they must outlive this read. It is built only
    // after check_value has accepted them.
    auto in_place = read_project_value(json::TextValue(text));
    EXPECT_EQ(answer(in_place), answer(project)) << text;
    // Two reads can both answer "ok" and still fill different fields, so the projects themselves
    // are compared when both succeed.
    if (project && in_place) {
        EXPECT_EQ(*in_place, *project) << text;
    }
    return answer(project);
}

struct ErrorCase {
    std::string_view text;
    const char* stored_row;
    const char* argument;
};

// Columns start at 1 and count bytes. In {"info":{"name":null}} the word null fills columns 17 to
// 20 and the error says 20, the last byte of the value. The three Arabic letters of the lintel
// case take two bytes each, so the closing quotation mark is at column 31, not 28.
TEST(ProjectRead, WrongTypesNameWhatWasFoundAndWhatWasExpected) {
    // An object where a pair is expected is placed differently from a scalar: in the last case the
    // brace stands at column 28 and the error says 27, the byte before it.
    const ErrorCase cases[] = {
        {R"({"info":{"name":null}})", "invalid type: null, expected a string at line 1 column 20",
         "invalid type: null, expected a string"},
        {R"({"info":{"floors_count":3}})",
         "invalid type: integer `3`, expected a string at line 1 column 25",
         "invalid type: integer `3`, expected a string"},
        {R"({"settings":{"cov_f":"3"}})",
         R"(invalid type: string "3", expected f64 at line 1 column 24)",
         R"(invalid type: string "3", expected f64)"},
        {R"({"settings":{"cov_f":null}})", "invalid type: null, expected f64 at line 1 column 25",
         "invalid type: null, expected f64"},
        {R"({"misc":[{"count":true}]})",
         "invalid type: boolean `true`, expected f64 at line 1 column 22",
         "invalid type: boolean `true`, expected f64"},
        {R"({"backfill":{"deduct_raft":1}})",
         "invalid type: integer `1`, expected a boolean at line 1 column 28",
         "invalid type: integer `1`, expected a boolean"},
        {R"({"openings":[{"lintel":0}]})",
         "invalid type: integer `0`, expected a boolean at line 1 column 24",
         "invalid type: integer `0`, expected a boolean"},
        {R"({"openings":[{"lintel":"نعم"}]})",
         R"(invalid type: string "نعم", expected a boolean at line 1 column 31)",
         R"(invalid type: string "نعم", expected a boolean)"},
        {R"({"misc":5})", "invalid type: integer `5`, expected a sequence at line 1 column 9",
         "invalid type: integer `5`, expected a sequence"},
        {R"({"misc":[null]})",
         "invalid type: null, expected struct MiscConcrete at line 1 column 13",
         "invalid type: null, expected struct MiscConcrete"},
        {R"({"info":"x"})",
         R"(invalid type: string "x", expected struct ProjectInfo at line 1 column 11)",
         R"(invalid type: string "x", expected struct ProjectInfo)"},
        {R"({"backfill":null})", "invalid type: null, expected struct Backfill at line 1 column 16",
         "invalid type: null, expected struct Backfill"},
        {R"({"footings":[{"bot_l":null}]})",
         "invalid type: null, expected struct Mesh at line 1 column 26",
         "invalid type: null, expected struct Mesh"},
        {R"({"tie_beams":[{"stirrup":2.5}]})",
         "invalid type: floating point `2.5`, expected struct Stirrup at line 1 column 28",
         "invalid type: floating point `2.5`, expected struct Stirrup"},
        {R"({"pricing":{"unit_prices":[5]}})",
         "invalid type: integer `5`, expected a tuple of size 2 at line 1 column 28",
         "invalid type: integer `5`, expected a tuple of size 2"},
        {R"({"pricing":{"unit_prices":[["q:1.1",null]]}})",
         "invalid type: null, expected f64 at line 1 column 40",
         "invalid type: null, expected f64"},
        {R"({"pricing":{"unit_prices":[[1,2]]}})",
         "invalid type: integer `1`, expected a string at line 1 column 29",
         "invalid type: integer `1`, expected a string"},
        {R"({"pricing":{"unit_prices":[{}]}})",
         "invalid type: map, expected a tuple of size 2 at line 1 column 27",
         "invalid type: map, expected a tuple of size 2"},
    };
    // Both readers get the same text, and the text is printed on failure because the cases have no
    // names.
    for (const auto& c : cases) {
        EXPECT_EQ(text_error(c.text), c.stored_row) << c.text;
        EXPECT_EQ(value_error(c.text), c.argument) << c.text;
    }
}

// A pair needs exactly two elements, while a row given as an array may stop early but not run
// over. The stored-row reader stops at the first element too many: in [["a",1,2]] that is the 2 at
// column 35. The argument reader reports the whole length instead, 3 in this case.
TEST(ProjectRead, ArrayLengthsAreChecked) {
    // The overlong rows are each one element past their limit: blockwork takes 7, openings 8 and
    // misc 10, so the lengths reported are 8, 9 and 11. A list that is too short is placed at its
    // closing bracket, as column 29 for the empty pair.
    const ErrorCase cases[] = {
        {R"({"pricing":{"unit_prices":[[]]}})",
         "invalid length 0, expected a tuple of size 2 at line 1 column 29",
         "invalid length 0, expected a tuple of size 2"},
        {R"({"pricing":{"unit_prices":[["a"]]}})",
         "invalid length 1, expected a tuple of size 2 at line 1 column 32",
         "invalid length 1, expected a tuple of size 2"},
        {R"({"pricing":{"unit_prices":[["a",1,2]]}})", "trailing characters at line 1 column 35",
         "invalid length 3, expected fewer elements in array"},
        {R"({"blockwork":[["","","","",1,2,3,4]]})", "trailing characters at line 1 column 34",
         "invalid length 8, expected fewer elements in array"},
        {R"({"openings":[["","","","",1,2,3,true,5]]})", "trailing characters at line 1 column 38",
         "invalid length 9, expected fewer elements in array"},
        {R"({"misc":[["","","","",1,2,3,4,5,"",6]]})", "trailing characters at line 1 column 36",
         "invalid length 11, expected fewer elements in array"},
        {R"({"settings":{"rebar":[[6]]}})",
         "invalid length 1, expected a tuple of size 2 at line 1 column 25",
         "invalid length 1, expected a tuple of size 2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text_error(c.text), c.stored_row) << c.text;
        EXPECT_EQ(value_error(c.text), c.argument) << c.text;
    }
}

TEST(ProjectRead, RepeatedKeysAreRefusedInStoredRowsOnly) {
    // The repeat is refused even though both values are "a". Its place is the closing quotation
    // mark of the second key, columns 22 to 27, before its value is looked at.
    EXPECT_EQ(text_error(R"({"misc":[{"desc":"a","desc":"a"}]})"),
              "duplicate field `desc` at line 1 column 27");
    EXPECT_EQ(text_error(R"({"info":{},"info":{}})"), "duplicate field `info` at line 1 column 17");
    // The repeat is the key expected next, taken with its colon: still
    // placed after the key.
    EXPECT_EQ(text_error(R"({"misc":[{"category":"x","desc":"a","category":"y"}]})"),
              "duplicate field `category` at line 1 column 46");
    // Unknown keys may repeat: they are skipped.
    EXPECT_EQ(text_error(R"({"x":1,"x":2})"), "ok");
    // In the argument path the later of two equal keys wins and no error is raised, hence "b"
    // below.
    auto value = json::parse_value(R"({"info":{"name":"a"},"info":{"name":"b"}})");
    ASSERT_TRUE(value);
    auto project = read_project_value(*value);
    ASSERT_TRUE(project);
    EXPECT_EQ(project->info.name, "b");
}

// A parsed object is visited with its keys sorted, so the first fault found need not be the first
// one written. The stored-row reader goes through the text from left to right and meets the null
// of "settings" before the 5 of "info".
TEST(ProjectRead, ArgumentReaderReportsTheFirstFaultInKeyOrder) {
    // "category" sorts before "desc", "info" before "settings".
    EXPECT_EQ(value_error(R"({"misc":[{"desc":1,"category":2}]})"),
              "invalid type: integer `2`, expected a string");
    EXPECT_EQ(value_error(R"({"settings":{"cov_f":null},"info":{"name":5}})"),
              "invalid type: integer `5`, expected a string");
    EXPECT_EQ(text_error(R"({"settings":{"cov_f":null},"info":{"name":5}})"),
              "invalid type: null, expected f64 at line 1 column 25");
}

TEST(ProjectRead, ArgumentReadWhereItLiesAnswersAsTheParsedValue) {
    // value_error compares the two ways; each text is a form where they
    // could part.
    const struct {
        std::string_view text;
        const char* argument;
    } cases[] = {
        {R"({"info":{"name":"a"},"info":{"name":"b"},"info":{"name":5}})",
         "invalid type: integer `5`, expected a string"},
        {R"({"info":{"name":5},"info":{"name":"b"}})", "ok"},
        {R"({"info":{"n\u0061me":7}})", "invalid type: integer `7`, expected a string"},
        {R"({"info":{"name":"\u0627"},"x":[1,{"y":[]}],"settings":{"cov_f":"1"}})",
         R"(invalid type: string "1", expected f64)"},
        {R"( {"misc" : [ {"desc" : "a" , "count" : -2 } , 5 ] } )",
         "invalid type: integer `5`, expected struct MiscConcrete"},
        {R"({"misc":[["","","","",1,2,3,4,5,"",6,7]]})",
         "invalid length 12, expected fewer elements in array"},
        {R"({"misc":[[],["d"]]})", "ok"},
        {R"({"pricing":{"unit_prices":[["a",1],["b"]]}})",
         "invalid length 1, expected a tuple of size 2"},
        {R"({"beams":[{"parts":[{"kind":{"Span":null,"Span":null}}]}]})", "ok"},
        {R"({"beams":[{"parts":[{"kind":{"Span":1,"Span":null}}]}]})", "ok"},
        {R"({"beams":[{"parts":[{"kind":{"Span":null,"Span":2}}]}]})",
         "invalid type: integer `2`, expected unit"},
        {R"({"beams":[{"parts":[{"kind":{"Spa\u006e":null,"Support":null}}]}]})",
         "invalid value: map, expected map with a single key"},
        {R"({"settings":{"cov_f":-0.0,"cov_c":18446744073709551616,"rebar":[[6,-1]]}})", "ok"},
        {R"({"misc":[{"count":-9223372036854775808}],"openings":[{"lintel":"x"}]})",
         R"(invalid type: string "x", expected a boolean)"},
        {R"({"misc":[1,2,3],"info":{"name":"\"}"}})",
         "invalid type: integer `1`, expected struct MiscConcrete"},
        {R"({"misc":[{},{"desc":[{"}":"]"}]}]})", "invalid type: sequence, expected a string"},
        {R"([{"name":1}])", "invalid type: integer `1`, expected a string"},
        {"[]", "ok"},
        {"{} ", "ok"},
        {R"({"misc":[{"desc":"a",}]})", "not JSON: trailing comma at line 1 column 22"},
        {R"({"misc":[1,]})", "not JSON: trailing comma at line 1 column 12"},
        {R"({"misc":[1 2]})", "not JSON: expected `,` or `]` at line 1 column 12"},
        {"{\"info\":{\"name\":\"a\"}}\n\n x", "not JSON: trailing characters at line 3 column 2"},
        {R"({"x":[1e999]})", "not JSON: number out of range at line 1 column 11"},
        {"{\"x\":\"\t\"}",
         "not JSON: control character (\\u0000-\\u001F) found while parsing a string at line 1 "
         "column 7"},
        {R"({"x":"\ud800"})", "not JSON: unexpected end of hex escape at line 1 column 13"},
        {R"({"x":tru})", "not JSON: expected ident at line 1 column 9"},
        {"", "not JSON: EOF while parsing a value at line 1 column 0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(value_error(c.text), c.argument) << c.text;
    // The object around the brackets counts as a level too. With 126 brackets the nesting is 127
    // deep and passes; with 127 it is 128 deep and is refused. The text before the brackets is 5
    // bytes long, so the last opening bracket is at column 5 + 127 = 132, where the error is
    // placed.
    const auto nested = [](std::size_t depth) {
        return R"({"x":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
    };
    EXPECT_EQ(value_error(nested(126)), "ok");
    EXPECT_EQ(value_error(nested(127)), "not JSON: recursion limit exceeded at line 1 column 132");
}

// A kind may be a plain string or an object with the variant as its single key and null as its
// value. Variant names must match exactly, so both a small first letter and a leading space are
// refused.
TEST(ProjectRead, BeamPartKindForms) {
    // The text before the kind is 28 bytes long, so the kind begins at column 29. That is the
    // place given for null, 2 and [], which are refused at their first byte; "span" fills columns
    // 29 to 34 and is reported at its end.
    const auto with_kind = [](std::string_view kind) {
        return R"({"beams":[{"parts":[{"kind":)" + std::string(kind) + "}]}]}";
    };
    const struct {
        std::string_view kind;
        const char* stored_row;
        const char* argument;
    } cases[] = {
        {R"("Span")", "ok", "ok"},
        {R"({"Cantilever":null})", "ok", "ok"},
        {R"( { "Support" : null } )", "ok", "ok"},
        {R"("span")",
         "unknown variant `span`, expected one of `Support`, `Span`, `Cantilever` at line 1 column "
         "34",
         "unknown variant `span`, expected one of `Support`, `Span`, `Cantilever`"},
        {R"(" Span")",
         "unknown variant ` Span`, expected one of `Support`, `Span`, `Cantilever` at line 1 "
         "column 35",
         "unknown variant ` Span`, expected one of `Support`, `Span`, `Cantilever`"},
        {"null", "expected value at line 1 column 29",
         "invalid type: null, expected string or map"},
        {"2", "expected value at line 1 column 29",
         "invalid type: integer `2`, expected string or map"},
        {"[]", "expected value at line 1 column 29",
         "invalid type: sequence, expected string or map"},
        {"{}", "expected value at line 1 column 30",
         "invalid value: map, expected map with a single key"},
        {R"({"Span":1})", "invalid type: integer `1`, expected unit at line 1 column 37",
         "invalid type: integer `1`, expected unit"},
        {R"({"Span":null,"Support":null})", "expected value at line 1 column 40",
         "invalid value: map, expected map with a single key"},
        {R"({"Spam":null})",
         "unknown variant `Spam`, expected one of `Support`, `Span`, `Cantilever` at line 1 column "
         "35",
         "unknown variant `Spam`, expected one of `Support`, `Span`, `Cantilever`"},
        {R"({Span:null})", "key must be a string at line 1 column 30", "not JSON"},
        {R"({"Span" null})", "expected `:` at line 1 column 37", "not JSON"},
        {R"({"Span":nul})", "expected ident at line 1 column 40", "not JSON"},
    };
    // Where a second key follows, the stored-row reader stops after the first null, at column 40,
    // and the argument reader sees a map with more than one key.
    for (const auto& c : cases) {
        const std::string text = with_kind(c.kind);
        EXPECT_EQ(text_error(text), c.stored_row) << text;
        const std::string argument = value_error(text);
        // The answer is compared only as far as the expected words reach, so the rows with "not
        // JSON" accept whichever syntax message follows. The full message is still compared
        // between the parser and the checker inside value_error.
        EXPECT_EQ(argument.substr(0, std::string_view(c.argument).size()), c.argument) << text;
    }
    // The table checks errors alone, so the object form is read again here to see that it sets the
    // variant.
    auto project = read_project_text(with_kind(R"({"Cantilever":null})"));
    ASSERT_TRUE(project);
    EXPECT_EQ(project->beams.at(0).parts.at(0).kind, BeamPartKind::Cantilever);
    // A part without a kind is not an error: it takes Support.
    project = read_project_text(R"({"beams":[{"parts":[{}]}]})");
    ASSERT_TRUE(project);
    EXPECT_EQ(project->beams.at(0).parts.at(0).kind, BeamPartKind::Support);
}

TEST(ProjectRead, SyntaxErrorsOfStoredRows) {
    // A number too large is placed at its last digit, column 26 for 1e400. The bad byte in the
    // last case lies at column 18, but the error names column 19, the closing quotation mark of
    // the string.
    const struct {
        std::string_view text;
        const char* error;
    } cases[] = {
        {"", "EOF while parsing a value at line 1 column 0"},
        {"{} x", "trailing characters at line 1 column 4"},
        {R"({"info":{},})", "trailing comma at line 1 column 12"},
        {R"({"misc":[{},]})", "trailing comma at line 1 column 13"},
        {"{\"info\":{}\n// note\n}", "expected `,` or `}` at line 2 column 1"},
        {"{'info':{}}", "key must be a string at line 1 column 2"},
        {R"({"info":{"name":'x'}})", "expected value at line 1 column 17"},
        {R"({"misc":[{} {}]})", "expected `,` or `]` at line 1 column 13"},
        {R"({"info")", "EOF while parsing an object at line 1 column 7"},
        {R"({"misc":[)", "EOF while parsing a list at line 1 column 9"},
        {R"({"settings":{"cov_f":1e400}})", "number out of range at line 1 column 26"},
        {"{\"info\":{\"name\":\"\xff\"}}", "invalid unicode code point at line 1 column 19"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_error(c.text), c.error) << c.text;
}

TEST(ProjectRead, NumbersThatUnderflowReadAsZeroAndNeverAsInfinity) {
    // Both numbers are closer to zero than a double can hold. They read as zero with the sign
    // kept, while a number too large, such as 1e400, is refused.
    auto project = read_project_text(R"({"settings":{"cov_f":1e-400,"cov_c":-1e-400}})");
    ASSERT_TRUE(project);
    EXPECT_EQ(project->settings.cov_f, 0.0);
    // Minus zero compares equal to zero, so only the sign bit can show that the minus was kept.
    EXPECT_TRUE(std::signbit(project->settings.cov_c));
}

// The limit of 128 levels that holds for arguments does not hold for unknown keys in a stored row.
// Skipping must therefore not take stack for each bracket, or a million of them would exhaust it.
TEST(ProjectRead, SkippedValuesMayNestWithoutLimit) {
    const std::size_t depth = 1'000'000;
    // The known key stands after the deep value, so the reader has to find the exact end of what
    // it skipped. A second unknown key inside "info" does the same one level down.
    std::string text = R"({"unknown":)" + std::string(depth, '[') + std::string(depth, ']') +
                       R"(,"info":{"name":"x","extra":{"a":[{"b":null}]}}})";
    auto project = read_project_text(text);
    ASSERT_TRUE(project) << project.error();
    EXPECT_EQ(project->info.name, "x");
}

// A key that is one letter longer or shorter than "category" is an unknown key and is skipped,
// leaving the field empty ("ok a//"). A key written with an escape is still the same key and fills
// it ("ok a/b/").
TEST(ProjectRead, KeysTakenWholeReadAsKeysTakenStepByStep) {
    // Compact members in written order are taken key, quotation marks and
    // colon at once; every near miss must read as the general way reads it.
    // Each row is read as it stands, where the last keys lie close to the
    // end of the text, and followed by white space, where none does.
    const struct {
        std::string_view row;
        const char* answer;  // the error, or "ok" and the row's desc/category/cement
    } cases[] = {
        {R"({"desc":"a","category":"b"})", "ok a/b/"},
        {R"({"desc":"a","category" :"b"})", "ok a/b/"},
        {R"({"desc" :"a"})", "ok a//"},
        {R"({ "desc":"a"})", "ok a//"},
        {R"({"desc":"a" ,"category":"b"})", "ok a/b/"},
        {R"({"desc":"a","cat\u0065gory":"b"})", "ok a/b/"},
        {R"({"desc":"a","categoryx":"b"})", "ok a//"},
        {R"({"desc":"a","categor":"b"})", "ok a//"},
        {R"({"cement":"e","desc":"a","count":1})", "ok a//e"},
        {R"({"desc":"a","category":"b","floor":"c","grade":"d","count":1,"length":2,"width":3,)"
         R"("height":4,"est_ratio":5,"cement":"e"})",
         "ok a/b/e"},
        {R"({"desc":"a","category"x"b"})", "expected `:` at line 1 column 32"},
        {R"({"desc":"a","category""b"})", "expected `:` at line 1 column 32"},
        {R"({"desc":"a","count"})", "expected `:` at line 1 column 29"},
        {R"({"desc":"a""category":"b"})", "expected `,` or `}` at line 1 column 21"},
        {R"({"desc":"a",category:"b"})", "key must be a string at line 1 column 22"},
        {R"({"desc":"a",,"count":1})", "key must be a string at line 1 column 22"},
        {R"({"desc":"a","count":1,})", "trailing comma at line 1 column 32"},
        {R"({"desc":"a","count":)", "expected value at line 1 column 30"},
        {R"({"desc":"a","category":"b","category":"c"})",
         "duplicate field `category` at line 1 column 46"},
        {R"({"desc":"a","count":"x"})",
         R"(invalid type: string "x", expected f64 at line 1 column 32)"},
    };
    for (const auto& c : cases) {
        for (const std::size_t spaces : {0u, 40u}) {
            // A row cut off after its colon is still followed by "]}", so it fails with "expected
            // value" at the bracket and not with an end of text. The added spaces come after
            // everything else and leave the expected columns as they are.
            const std::string text =
                R"({"misc":[)" + std::string(c.row) + "]}" + std::string(spaces, ' ');
            const auto project = read_project_text(text);
            // The three fields shown are the first, the second and the last key in written order,
            // so a value that slips into a neighbouring key at either end changes the answer.
            const std::string answer = project ? "ok " + project->misc.at(0).desc + "/" +
                                                     project->misc.at(0).category + "/" +
                                                     project->misc.at(0).cement
                                               : project.error();
            EXPECT_EQ(answer, c.answer) << text;
        }
    }
}

// "Pricing":5 would be a type error if it were taken for "pricing", and "Info" would be a second
// "info". Reading well shows that both are skipped as unknown keys.
TEST(ProjectRead, KeysAreComparedAfterUnescapingAndCaseCounts) {
    auto project =
        read_project_text(R"({"info":{"n\u0061me":"a"},"Info":{"name":"b"},"Pricing":5})");
    ASSERT_TRUE(project) << project.error();
    EXPECT_EQ(project->info.name, "a");
}

TEST(ProjectRead, PositionalFormFillsKeysInOrder) {
    // An array fills the fields in their written order and leaves the rest at their defaults. The
    // blockwork row gives five of seven values, so the fifth, 2, is the count, and length and
    // height stay unset.
    auto project = read_project_text(
        R"({"blockwork":[["","الأرضي","أسود 20","",2]],"misc":[["d"]],"stairs":[["S1","الأول","قلبة"]],)"
        R"("openings":[["","","","",1,2,3,false]],"settings":[],"backfill":[false]})");
    ASSERT_TRUE(project) << project.error();
    const Blockwork& row = project->blockwork.at(0);
    EXPECT_EQ(row.floor, "الأرضي");
    EXPECT_EQ(row.block_type, "أسود 20");
    EXPECT_EQ(row.count, 2.0);
    EXPECT_FALSE(row.length);
    EXPECT_EQ(project->misc.at(0).desc, "d");
    // The third element of a stairs row is its kind, so the two before it have to be taken by
    // other fields.
    EXPECT_EQ(project->stairs.at(0).kind, "قلبة");
    EXPECT_EQ(project->openings.at(0).lintel, false);
    // An empty array sets nothing, which leaves the default settings and not blank ones.
    EXPECT_EQ(project->settings, default_settings());
    // The single element goes to the first flag. The second one is not given and keeps its
    // default, true.
    EXPECT_FALSE(project->backfill.deduct_blinding);
    EXPECT_TRUE(project->backfill.deduct_footings);
}

TEST(ProjectRead, ArgumentErrorsCarryTheCommandAndKey) {
    // The argument reader gets the whole argument object and looks up "project" in it. The text
    // after the command name is the plain type error, without a line or column.
    auto args = json::parse_value(R"({"project":{"info":"x"}})");
    ASSERT_TRUE(args);
    auto project = read_project_arg(*args, "review");
    ASSERT_FALSE(project);
    EXPECT_EQ(project.error(),
              "invalid args `project` for command `review`: invalid type: string \"x\", "
              "expected struct ProjectInfo");
    // A missing key goes through the same prefix as a bad value, and the command name then appears
    // twice in the message.
    auto none = json::parse_value("{}");
    project = read_project_arg(*none, "calculate");
    ASSERT_FALSE(project);
    EXPECT_EQ(project.error(),
              "invalid args `project` for command `calculate`: command calculate missing required "
              "key project");
}

// A list long enough to be read in slices: `rows` rows, `fault` in their
// midst, then `ending`.
struct LongList {
    std::string text;
    std::size_t fault_at = 0;  // where `fault` begins
};

// The default ending closes the list and the object; the callers replace it to leave the list open
// or to put a comma before the bracket.
LongList long_misc_list(std::string_view fault, std::string_view ending = "]}") {
    LongList list{R"({"misc":[)"};
    for (int row = 0; row < 1500; ++row) {
        // The extra element goes in before row 1000, so it has index 1000 itself, the rows from
        // there on move up by one, and the list has 1501 elements.
        if (row == 1000) {
            list.fault_at = list.text.size();
            list.text += fault;
            list.text += ',';
        }
        // The skipped note holds a bracket inside a string as well as real brackets and braces, so
        // counting brackets without regard to strings would find the wrong end of a row. The
        // Arabic words make the byte count differ from the letter count.
        list.text += R"({"desc":"خرسانة نظافة )" + std::to_string(row) +
                     R"(","floor":"الأرضي","count":)" + std::to_string(row % 7) + R"(,"length":)" +
                     std::to_string(row) + ".25" + R"(,"width":0.3,"note":{"skipped":[1,"]",{}]}})";
        // The last row gets no comma, so what follows it is decided by the ending alone.
        list.text += row + 1 < 1500 ? "," : "";
    }
    list.text += ending;
    return list;
}

TEST(ProjectRead, LongListsReadAsShortOnes) {
    // The inserted element is a good row here. Its description unescapes to a quotation mark, a
    // brace and a backslash, which could be mistaken for the end of the string or of the row.
    const auto list = long_misc_list(R"({"desc":"\"}\\","category":"x","count":-1e-3})");
    auto project = read_project_text(list.text);
    ASSERT_TRUE(project) << project.error();
    ASSERT_EQ(project->misc.size(), 1501u);
    EXPECT_EQ(project->misc[1000].desc, "\"}\\");
    // Index 1001 holds row 1000 and index 1500 holds row 1499, because of the element inserted
    // before them. Elements lost or swapped between slices would show here.
    EXPECT_EQ(project->misc[1001].desc, "خرسانة نظافة 1000");
    EXPECT_EQ(project->misc[1500].length, 1499.25);
    // The same list is read by all three ways, and the results are compared whole, not just at the
    // rows picked above.
    auto value = json::parse_value(list.text);
    ASSERT_TRUE(value);
    EXPECT_EQ(*project, read_project_value(*value).value());
    EXPECT_EQ(*project, read_project_value(json::TextValue(list.text)).value());
}

TEST(ProjectRead, AFaultInALongListIsPlacedAsInAShortOne) {
    // Each fault read in a one-row list, and the same text's place in a long
    // list: the long list's error is the short one's, further along the line.
    const struct {
        std::string_view fault;
        const char* short_error;
    } cases[] = {
        {R"({"count":true})", "invalid type: boolean `true`, expected f64 at line 1 column 22"},
        {R"({"desc":"a","desc":"a"})", "duplicate field `desc` at line 1 column 27"},
        {R"({"count":1e400})", "number out of range at line 1 column 23"},
        {R"({"desc":"a"])", "expected `,` or `}` at line 1 column 21"},
        {"7", "invalid type: integer `7`, expected struct MiscConcrete at line 1 column 10"},
        {R"(["a",true])", "invalid type: boolean `true`, expected a string at line 1 column 18"},
    };
    const std::string_view short_prefix = R"({"misc":[)";
    for (const auto& c : cases) {
        // The short error is asserted first because the expected place in the long list is worked
        // out from it.
        ASSERT_EQ(text_error(std::string(short_prefix) + std::string(c.fault) + "]}"),
                  c.short_error);
        const auto list = long_misc_list(c.fault);
        const std::string_view error = c.short_error;
        // The message ends in its column, so the digits after the last space are the number and
        // the words before it can be used again unchanged.
        const auto column_at = error.rfind(' ') + 1;
        const auto column = std::stoul(std::string(error.substr(column_at)));
        // The list is one line, so only the column moves. The fault begins after 9 bytes in the
        // short text and after fault_at bytes in the long one. For {"count":true} the short column
        // is 22, which is 13 bytes into the fault, so the long list must report fault_at + 13.
        EXPECT_EQ(text_error(list.text),
                  std::string(error.substr(0, column_at)) +
                      std::to_string(column + list.fault_at - short_prefix.size()))
            << c.fault;
    }
    // With nothing after the last row the text runs out, and the error is placed at its last byte,
    // whose column equals the size.
    const auto unclosed = long_misc_list("{}", "");
    EXPECT_EQ(text_error(unclosed.text),
              "EOF while parsing a list at line 1 column " + std::to_string(unclosed.text.size()));
    // The text ends in ",]}", and the error is placed at the bracket, the last byte but one, hence
    // the size less 1.
    const auto trailing_comma = long_misc_list("{}", ",]}");
    EXPECT_EQ(text_error(trailing_comma.text),
              "trailing comma at line 1 column " + std::to_string(trailing_comma.text.size() - 1));
}

}  // namespace
}  // namespace zorv::model
