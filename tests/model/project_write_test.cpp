/*
 * Checks the JSON written for a project: the order of its keys, how unset values and numbers are
 * spelled, and the indented layout. Two helpers take the written text apart again, one by scanning
 * it in written order and the other by parsing it. Several tests first read a project from text,
 * write it and compare bytes, and the round trip reads the output back by both readers and writes
 * it once more. The last tests drive a writer by hand, with the project or some of its lists
 * written inside an object that is already open.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "json/text_reader.hpp"
#include "json/value.hpp"
#include "model/project_json.hpp"

namespace zorv::model {
namespace {

// The keys of the outermost object of a JSON text, in written order.
std::vector<std::string> top_keys(std::string_view text) {
    // The text has to be a well-formed object, since the results of the reads are not looked at.
    json::TextReader reader(text);
    std::vector<std::string> keys;
    // Steps over the opening brace. The loop then runs as long as a quotation mark comes next, so
    // it ends at the closing brace, and at once for an empty object.
    reader.peek_ws();
    reader.eat();
    while (reader.peek_ws() == '"') {
        reader.read_string(keys.emplace_back());
        reader.peek_ws();
        reader.eat();
        // Skipping the whole value keeps the keys of inner objects out of the list.
        reader.skip_value();
        if (reader.peek_ws() == ',') reader.eat();
    }
    return keys;
}

// The JSON text of one member of an object (the value only).
std::string member_text(std::string_view text, std::string_view key) {
    auto value = json::parse_value(text);
    // The member lies inside the parsed value, which must stay alive until it has been written
    // out.
    const json::Value* member = value ? value->find(key) : nullptr;
    if (member == nullptr) return "<missing>";
    json::Writer w;
    // The text is written anew from the parsed value, so its keys come out sorted and not in the
    // order of the input. Use it for contents, and top_keys for order.
    json::write_value(w, *member);
    return w.take();
}

TEST(ProjectWrite, EmptyObjectWritesEveryKeyInOrder) {
    auto project = read_project_text("{}");
    ASSERT_TRUE(project);
    // An empty object must equal a project made in code, so the defaults of the reader and of the
    // type cannot drift apart.
    EXPECT_EQ(*project, Project());
    EXPECT_EQ(project->settings, default_settings());
    EXPECT_TRUE(project->info.floor_data.empty());
    const std::string text = write_project(*project);
    EXPECT_EQ(top_keys(text),
              (std::vector<std::string>{"info", "settings", "excavation", "backfill", "footings",
                                        "tie_beams", "columns", "walls", "slabs", "beams", "stairs",
                                        "misc", "blockwork", "openings", "pricing"}));
    // Both sides are cut to 300 characters, which ends the comparison inside the default rebar
    // list. Whole numbers are written with a fraction, as 6.0.
    EXPECT_EQ(text.substr(0, 300),
              std::string(R"({"info":{"client":"","name":"","area":"","block":"","plot_no":"",)"
                          R"("street":"","land_area":"","consultant":"","contractor":"",)"
                          R"("project_type":"","floors_count":"","date":"","revision":"",)"
                          R"("prepared_by":"","checked_by":"","notes":"","floor_data":[],)"
                          R"("company":""},"settings":{"rebar":[[6.0,0.222],[8.0,0.395],)")
                  .substr(0, 300));
    EXPECT_EQ(top_keys(member_text(text, "settings")).size(), 37U);
    // This part is compared up to the last byte of the text, so nothing may follow the pricing
    // object but the closing brace.
    EXPECT_EQ(
        text.substr(text.find("\"backfill\"")),
        R"("backfill":{"deduct_blinding":true,"deduct_footings":true,"deduct_tie_beams":true,)"
        R"("deduct_necks":true,"deduct_basement_walls":true,"deduct_raft":false,)"
        R"("deduct_sog":false,"deduct_misc_plain":false,"deduct_manual":true,"manual":[]},)"
        R"("footings":[],"tie_beams":[],"columns":[],"walls":[],"slabs":[],"beams":[],)"
        R"("stairs":[],"misc":[],"blockwork":[],"openings":[],"pricing":{"unit_prices":[]}})");
}

TEST(ProjectWrite, EmptyRowsWriteEveryKeyWithNulls) {
    auto project = read_project_text(
        R"({"misc":[{}],"tie_beams":[{"src":"cad:x"}],"beams":[{"parts":[{}]}],"openings":[{}]})");
    ASSERT_TRUE(project) << project.error();
    const std::string text = write_project(*project);
    // The keys are sorted here because the row went through the parser; the next check looks at
    // the written text itself, where "desc" comes first.
    EXPECT_EQ(member_text(text, "misc"),
              R"([{"category":"","cement":"","count":null,"desc":"","est_ratio":null,"floor":"",)"
              R"("grade":"","height":null,"length":null,"width":null}])");
    EXPECT_NE(
        text.find(R"("misc":[{"desc":"","category":"","floor":"","grade":"","count":null,)"
                  R"("length":null,"width":null,"height":null,"est_ratio":null,"cement":""}])"),
        std::string::npos);
    // An unset inner object is written with its own keys set to null, not as a single null.
    EXPECT_NE(text.find(R"("tie_beams":[{"mark":"","kind":"","count":null,"width":null,)"
                        R"("depth":null,"length":null,"top":{"n":null,"dia":null},)"),
              std::string::npos);
    EXPECT_NE(text.find(R"("parts":[{"kind":"Support","floor":"","width":null,)"),
              std::string::npos);
    // The lintel flag has three states: not given is written as null and differs from false.
    EXPECT_NE(text.find(R"("openings":[{"src":"","floor":"","block_type":"","desc":"",)"
                        R"("count":null,"width":null,"height":null,"lintel":null}])"),
              std::string::npos);
}

// The keys stand out of written order, and one row is an array. The price key "q:1.1" comes twice,
// which is allowed because prices are pairs in a list and not members of an object.
constexpr std::string_view rich_project = R"({
  "pricing": {"unit_prices": [["q:1.1", 12], ["q:1.1", 13.5], ["rmc:K300:sr", 1e16]]},
  "info": {"name": "فيلا \"النخيل\"\n\tسطر\u0001/", "floor_data": [{"floor": "الأرضي", "area": 120}]},
  "settings": {"cov_f": -0.0, "floors": ["A", "B"], "lists": {"grades": ["K300"]}, "blocks": [{"name": "x"}]},
  "excavation": [{"desc": "حفر", "kind": "إحلال تربة", "count": -1, "length": 10, "width": 1, "depth": 1.5}],
  "backfill": {"deduct_raft": true, "manual": [{"desc": "سرداب", "volume": -5, "note": ""}]},
  "footings": [{"src": "cad:الأرضي", "mark": "F1", "count": 2, "bot_l": {"dia": 16, "spacing": 150}}],
  "tie_beams": [{"mark": "TB1", "stirrup": {"dia": 8, "spacing": 200, "legs": null}}],
  "columns": [{"floor": "رقاب الأعمدة", "shape": "دائري", "main1": {"n": 8, "dia": 16}, "dense_length": 0.00001}],
  "walls": [{"location": "مسبح", "faces": 1, "vertical": {"dia": 12, "spacing": 200}}],
  "slabs": [{"kind": "لبشة", "x": 0.1, "extra": {"n": 4, "dia": 12, "length": 1.5e17}}],
  "beams": [{"mark": "B1", "parts": [{"kind": "Span", "length": 4}, {"kind": {"Cantilever": null}, "width": 0}]}],
  "stairs": [{"kind": "قلبة", "rise": null, "main": {"dia": 12}}],
  "misc": [{"category": "خرسانة مسلحة أخرى", "est_ratio": 100, "cement": "عادي"}],
  "blockwork": [["", "الأرضي", "أسود 20", "", 2]],
  "openings": [{"lintel": false, "width": 1e-6}],
  "unknown": {"a": [1, {"b": null}]}
})";

TEST(ProjectWrite, CompactAndIndentedRoundTripToTheSameBytes) {
    auto project = read_project_text(rich_project);
    ASSERT_TRUE(project) << project.error();
    EXPECT_TRUE(std::signbit(project->settings.cov_f));
    EXPECT_EQ(project->pricing.unit_prices.size(), 3U);
    EXPECT_EQ(project->settings.lists.grades, std::vector<std::string>{"K300"});
    // Only "grades" is given inside "lists", so the other lists keep their defaults.
    EXPECT_EQ(project->settings.lists.shapes, default_lists().shapes);

    const std::string compact = write_project(*project);
    json::Writer indented(json::Layout::indented);
    write_project_pretty(indented, *project);

    // Both layouts must read back to the same project, and each is written again in compact form,
    // so a difference in either shows against the same bytes.
    for (const std::string& text : {compact, indented.text()}) {
        auto again = read_project_text(text);
        ASSERT_TRUE(again) << again.error();
        EXPECT_EQ(*again, *project);
        EXPECT_EQ(write_project(*again), compact);
        // The output is also read through the parsed value, whose keys are sorted, and that must
        // not change what is written.
        auto value = json::parse_value(text);
        ASSERT_TRUE(value);
        auto from_value = read_project_value(*value);
        ASSERT_TRUE(from_value) << from_value.error();
        EXPECT_EQ(write_project(*from_value), compact);
    }
    EXPECT_NE(compact.find(R"("name":"فيلا \"النخيل\"\n\tسطر\u0001/")"), std::string::npos);
    EXPECT_NE(compact.find(R"("cov_f":-0.0,)"), std::string::npos);
    // Large powers get a sign in the exponent, so 1e16 becomes 1e+16. For small numbers, 0.00001
    // stays a plain decimal and 1e-6 keeps its exponent.
    EXPECT_NE(compact.find(R"(["rmc:K300:sr",1e+16])"), std::string::npos);
    EXPECT_NE(compact.find(R"("length":1.5e+17)"), std::string::npos);
    EXPECT_NE(compact.find(R"("dense_length":0.00001)"), std::string::npos);
    EXPECT_NE(compact.find(R"("width":1e-6,)"), std::string::npos);
    // The kind was read from the object form and is written as a plain string.
    EXPECT_NE(compact.find(R"("kind":"Cantilever")"), std::string::npos);
    EXPECT_NE(compact.find(R"({"floor":"الأرضي","area":120.0,"height":null,"note":""})"),
              std::string::npos);
    EXPECT_EQ(compact.find("unknown"), std::string::npos);
}

TEST(ProjectWrite, KeyOrderOfTheInputDoesNotChangeTheBytes) {
    auto a =
        read_project_text(R"({"info":{"name":"x","client":"c"},"misc":[{"count":3,"desc":"d"}]})");
    auto b = read_project_text(
        R"({"misc":[{"desc":"d","count":3.0}],"info":{"client":"c","name":"x"}})");
    // The count is 3 in one text and 3.0 in the other; both are the same double and are written
    // alike.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(write_project(*a), write_project(*b));
}

TEST(ProjectWrite, IndentedRowsFollowTheDocumentsDepth) {
    Project project;
    // A new project is not empty: its settings hold default lists. Clearing them leaves empty
    // lists to check and keeps the text short.
    project.settings.floors.clear();
    project.settings.elem_grade.clear();
    project.settings.blocks.clear();
    project.settings.rebar.clear();
    project.blockwork.push_back({"", "الأرضي", "أسود 20", "", 2.0, std::nullopt, std::nullopt});
    json::Writer w(json::Layout::indented);
    w.begin_object();
    w.key("format");
    w.string("zvproj");
    w.key("project");
    // The project is written as the value of a key in an open object, so its indentation must go
    // on from the writer's depth. Its members stand at four spaces, the rows of a list at six and
    // the keys of a row at eight.
    write_project_pretty(w, project);
    w.end_object();
    const std::string& text = w.text();
    EXPECT_NE(text.find("  \"project\": {\n    \"info\": {\n      \"client\": \"\",\n"),
              std::string::npos);
    EXPECT_NE(text.find("    \"blockwork\": [\n"
                        "      {\n"
                        "        \"src\": \"\",\n"
                        "        \"floor\": \"الأرضي\",\n"
                        "        \"block_type\": \"أسود 20\",\n"
                        "        \"desc\": \"\",\n"
                        "        \"count\": 2.0,\n"
                        "        \"length\": null,\n"
                        "        \"height\": null\n"
                        "      }\n"
                        "    ],\n"),
              std::string::npos);
    // An empty list stays on one line even in the indented layout.
    EXPECT_NE(text.find("\"floors\": [],\n"), std::string::npos);
    // The project's own brace closes at two spaces and the outer one at none, with no line break
    // at the end.
    EXPECT_TRUE(text.ends_with("\n  }\n}"));
}

TEST(ProjectWrite, ListFieldWritersWriteOneMember) {
    json::Writer w;
    w.begin_object();
    // These functions write a key together with its list, so they need an object that is already
    // open. The commas between the members have to come out right across the separate calls.
    write_footings_field(w, {});
    write_columns_field(w, {Column{}});
    write_blockwork_field(w, {});
    w.end_object();
    EXPECT_EQ(top_keys(w.text()), (std::vector<std::string>{"footings", "columns", "blockwork"}));
    EXPECT_TRUE(w.text().starts_with(R"({"footings":[],"columns":[{"src":"",)"));
}

}  // namespace
}  // namespace zorv::model
