/*
 * Drives Writer through single calls and through the typed write functions, then compares the
 * whole output text. One call sequence is replayed in the compact and the indented layout, so the
 * layout alone accounts for the difference. Further tests check escaping, long lists cut into
 * slices, and records written from a key table. When long lists are deferred, defer_long_lists
 * comes before the writing and write_deferred after it, before the text is taken.
 */
#include "json/writer.hpp"

#include "json/number_form.hpp"
#include "json/write_values.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace zorv::json {
namespace {

// Each key is followed by exactly one value or container, and each begin has its end. The two
// number calls differ in form: number(12) gives 12.0, integer(-3) gives -3.
void write_sample(Writer& w) {
    w.begin_object();
    w.key("rows");
    w.begin_array();
    w.begin_object();
    w.key("desc");
    w.string("خرسانة عادية أخرى");
    w.key("count");
    w.optional_number(std::nullopt);
    w.end_object();
    w.end_array();
    w.key("pairs");
    w.begin_array();
    w.begin_array();
    w.string("q:1.1");
    w.number(12);
    w.end_array();
    w.end_array();
    w.key("empty");
    w.begin_array();
    w.end_array();
    w.key("object");
    w.begin_object();
    w.end_object();
    w.key("id");
    w.integer(-3);
    w.end_object();
}

TEST(Writer, CompactLayoutHasNoWhiteSpace) {
    Writer w;
    write_sample(w);
    EXPECT_EQ(w.text(),
              "{\"rows\":[{\"desc\":\"خرسانة عادية أخرى\",\"count\":null}],"
              "\"pairs\":[[\"q:1.1\",12.0]],\"empty\":[],\"object\":{},\"id\":-3}");
}

TEST(Writer, IndentedLayoutPutsEachMemberOnItsOwnLine) {
    Writer w(Layout::indented);
    write_sample(w);
    EXPECT_EQ(w.text(),
              "{\n"
              "  \"rows\": [\n"
              "    {\n"
              "      \"desc\": \"خرسانة عادية أخرى\",\n"
              "      \"count\": null\n"
              "    }\n"
              "  ],\n"
              "  \"pairs\": [\n"
              "    [\n"
              "      \"q:1.1\",\n"
              "      12.0\n"
              "    ]\n"
              "  ],\n"
              "  \"empty\": [],\n"
              "  \"object\": {},\n"
              "  \"id\": -3\n"
              "}");
}

TEST(Writer, EscapesOnlyWhatJsonRequires) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\""},
        {"\x01\x1f", "\"\\u0001\\u001f\""},
        {"a/b\x7f", "\"a/b\x7f\""},
        {"رقاب الأعمدة", "\"رقاب الأعمدة\""},
        // Ill-formed UTF-8 never reaches the output, escaped or not.
        {"\xD9\x85\xD8", "\"\u0645\uFFFD\""},
        {"a\n\xFF", "\"a\\n\uFFFD\""},
        {"\xED\xA0\x80", "\"\uFFFD\uFFFD\uFFFD\""},
    };
    // Mending works byte by byte where no character can be formed: ED A0 80 would encode a
    // surrogate, which UTF-8 bars, so it gives three U+FFFD. D9 85 is a whole letter and stays,
    // while the lone D8 after it gives one.
    for (const auto& c : cases) {
        std::string out;
        append_quoted(out, c.in);
        EXPECT_EQ(out, c.out);
    }
    // A plain C string would end at the zero byte, so this text is passed with its length of 3.
    std::string nul;
    append_quoted(nul, std::string_view("a\0b", 3));
    EXPECT_EQ(nul, "\"a\\u0000b\"");

    Writer w(Layout::compact);
    w.begin_object();
    w.key("k\xC0");
    w.string("v\xC0");
    w.end_object();
    EXPECT_EQ(w.text(), "{\"k\uFFFD\":\"v\uFFFD\"}");
}

TEST(Writer, LongListsWrittenInSlicesReadAsWrittenInTurn) {
    // Lists of lists, long enough to be cut into slices at both levels.
    std::vector<std::vector<double>> rows(1000);
    std::string expected = "{\"rows\":[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        expected += i ? ",[" : "[";
        // Every third row holds 600 numbers and the others 2, so long and short inner lists
        // alternate inside one long outer list.
        for (std::size_t j = 0; j < (i % 3 == 0 ? 600 : 2); ++j) {
            // No two values are equal, so a slice that is lost, repeated or out of place changes
            // the text.
            const double value = static_cast<double>(i * 1000 + j) / 7;
            rows[i].push_back(value);
            char number[max_number_chars];
            expected += j ? "," : "";
            // write_number's result serves as the length, so the buffer needs no terminator.
            expected.append(number, write_number(number, value));
        }
        expected += "]";
    }
    expected += "],\"empty\":[]}";

    // The text joined by the writer, or handed over in its parts.
    const std::function<std::string(Writer&)> takes[] = {
        [](Writer& w) { return w.text(); },
        [](Writer& w) { return w.take(); },
        [](Writer& w) { return w.take_parts().join(); },
    };
    for (const bool side_by_side : {false, true}) {
        for (std::size_t how = 0; how < std::size(takes); ++how) {
            Writer w;
            if (side_by_side) w.defer_long_lists();
            w.begin_object();
            w.key("rows");
            write(w, rows);
            w.key("empty");
            write(w, std::vector<double>());
            w.end_object();
            // Deferred lists are written here, before the text is taken. Without deferral the call
            // must leave the text as it is.
            w.write_deferred();
            EXPECT_EQ(takes[how](w), expected) << side_by_side << " " << how;
        }
    }
}

struct Pair {
    double first = 0;
    std::string name;
    std::vector<double> rest;
    double last = 0;
};

}  // namespace

// A specialization cannot be declared inside the unnamed namespace, so that one is closed before
// it and reopened after. It also has to come before the first write of a Pair. The order of the
// fields is the order of the keys in the output.
template <>
struct Keys<Pair> {
    // The last two keys are as long as a key table's key may be; the last
    // holds a number of the longest form. The texts are plain, and to be
    // escaped and mended.
    static constexpr auto fields = std::tuple{field("a", &Pair::first), field("name", &Pair::name),
                                              field("a_key_of_twenty_eight_bytes", &Pair::rest),
                                              field("b_key_of_twenty_eight_bytes", &Pair::last)};
};

namespace {

TEST(Writer, KeyTableRecordsInBothLayouts) {
    const std::vector<Pair> pairs{{1, "مشروع", {}, -1.2345678901234568e-300},
                                  {2.5, "a\"b\xC0", {3, -0.1}, 0}};
    const std::pair<Layout, std::string_view> cases[] = {
        {Layout::compact,
         "{\"n\":0.0,\"list\":[{\"a\":1.0,\"name\":\"مشروع\",\"a_key_of_twenty_eight_bytes\":[],"
         "\"b_key_of_twenty_eight_bytes\":-1.2345678901234568e-300},"
         "{\"a\":2.5,\"name\":\"a\\\"b\uFFFD\",\"a_key_of_twenty_eight_bytes\":[3.0,-0.1],"
         "\"b_key_of_twenty_eight_bytes\":0.0}]}"},
        {Layout::indented,
         "{\n  \"n\": 0.0,\n  \"list\": [\n    {\n      \"a\": 1.0,\n      \"name\": \"مشروع\",\n"
         "      \"a_key_of_twenty_eight_bytes\": [],\n"
         "      \"b_key_of_twenty_eight_bytes\": -1.2345678901234568e-300\n    },\n    {\n"
         "      \"a\": 2.5,\n      \"name\": \"a\\\"b\uFFFD\",\n"
         "      \"a_key_of_twenty_eight_bytes\": [\n        3.0,\n        -0.1\n      ],\n"
         "      \"b_key_of_twenty_eight_bytes\": 0.0\n    }\n  ]\n}"},
    };
    // An empty rest stays [] on one line even when indented, and whole doubles such as 1 and 3
    // keep their .0 in both layouts.
    for (const auto& [layout, expected] : cases) {
        Writer w(layout);
        w.begin_object();
        w.key("n");
        w.number(0);
        w.key("list");
        write(w, pairs);
        w.end_object();
        EXPECT_EQ(w.text(), expected);
    }
}

}  // namespace
}  // namespace zorv::json
