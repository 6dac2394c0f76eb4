/*
 * Checks value_edits, which compares two values of one type and gives the edits, in the form
 * apply_text_edits takes, that turn the JSON text of the first into that of the second. The Sheet
 * type and its rows supply members of many sorts: optional, fixed array, nested object, list, enum
 * and a type with its own write. checked_edits ties both sides together by applying the edits to
 * the written `before` and comparing with the written `after`. The last test drives ValueEdits
 * directly, for a value that sits under a key written by the caller.
 */
#include "json/value_edits.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "json/text_edits.hpp"

namespace zorv::json {
namespace {

enum class Shade { light, dark };
void write(Writer& w, Shade shade) {
    w.string(shade == Shade::light ? "light" : "dark");
}

// A kind with its own writing and no equality.
struct Point {
    double x = 0;
    double y = 0;
};
void write(Writer& w, const Point& point) {
    w.numbers(std::array{point.x, point.y});
}

struct Cell {
    double q = 0;
    std::string note;
};

struct Row {
    std::string name;
    double size = 0;
    std::optional<double> price;
    // A change in this fixed array writes all of it anew, while a changed number in the vector
    // `marks` is reached by its index, as in ["rows",1,"marks",1].
    std::array<double, 2> ends{};
    Cell cell;
    std::vector<double> marks;
    Shade shade = Shade::light;
    std::uint32_t no = 0;
    Point at;
};

struct Sheet {
    std::vector<Row> rows;
    std::vector<std::string> notes;
    double total = 0;
};

}  // namespace

// The Keys specialisations stand in zorv::json itself, because C++ does not allow them inside the
// unnamed namespace nested in it. The names given here are both the keys in the text and the steps
// in edit paths, and their order is the order of the written members.
template <>
struct Keys<Cell> {
    static constexpr auto fields = std::tuple{field("q", &Cell::q), field("note", &Cell::note)};
};

template <>
struct Keys<Row> {
    static constexpr auto fields = std::tuple{
        field("name", &Row::name),   field("size", &Row::size), field("price", &Row::price),
        field("ends", &Row::ends),   field("cell", &Row::cell), field("marks", &Row::marks),
        field("shade", &Row::shade), field("no", &Row::no),     field("at", &Row::at)};
};

template <>
struct Keys<Sheet> {
    static constexpr auto fields = std::tuple{
        field("rows", &Sheet::rows), field("notes", &Sheet::notes), field("total", &Sheet::total)};
};

namespace {

// Written as a reply is: long lists in deferred slices.
template <class T>
std::string text_of(const T& value) {
    Writer w;
    // The order of calls matters: deferring is switched on before the value is written, and the
    // deferred slices are written before the text is taken.
    w.defer_long_lists();
    write(w, value);
    w.write_deferred();
    return w.take();
}

Row row(double size) {
    // The size also sets the name, cell.q and the last mark, so rows of different sizes differ in
    // several places. The cast drops the fraction: row(0.25) is named R0, like row(0), yet is a
    // different row.
    return {"R" + std::to_string(static_cast<int>(size)),
            size,
            std::nullopt,
            {1, 2},
            {size, "م"},
            {0.5, size},
            Shade::light,
            1,
            {}};
}

Sheet sheet(std::size_t rows) {
    Sheet s;
    // Rows get the sizes 0, 1, 2 and so on, so no two are alike and an inserted or deleted row can
    // be told from its neighbours.
    for (std::size_t i = 0; i < rows; ++i)
        s.rows.push_back(row(static_cast<double>(i)));
    s.notes = {"a"};
    s.total = 1;
    return s;
}

// The edits between two values, which must also rebuild `after`'s text from
// `before`'s byte for byte.
template <class T>
std::optional<std::string> checked_edits(const T& before, const T& after,
                                         std::size_t most = 1'000'000) {
    // No value here means the limit `most` was passed; the caller decides whether that is right.
    auto edits = value_edits(before, after, most);
    if (edits) {
        const auto applied = apply_text_edits(text_of(before), *edits);
        EXPECT_TRUE(applied) << *edits << ": " << applied.error();
        if (applied) {
            // Comparing texts instead of values also covers NaN, which is not equal to itself, and
            // the sign of zero, which == ignores.
            EXPECT_EQ(*applied, text_of(after)) << *edits;
        }
    }
    return edits;
}

// Takes the sheet by value, so the one passed in can still serve as `before` in other cases.
Sheet changed(Sheet s, const std::function<void(Sheet&)>& change) {
    change(s);
    return s;
}

TEST(ValueEdits, EditOnlyWhatChangedAndRebuildTheText) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Sheet empty = sheet(0);
    const Sheet three = sheet(3);
    const Sheet long_one = sheet(300);
    // row() leaves price empty, so the case that unsets it needs a sheet where it is set.
    const Sheet priced = changed(three, [](Sheet& s) { s.rows[0].price = 3; });
    // The total is NaN both before and after in its case, and although NaN differs from itself
    // under ==, no edit may come out.
    const Sheet not_a_number = changed(three, [=](Sheet& s) { s.total = nan; });
    const struct {
        const char* name;
        const Sheet& before;
        std::function<void(Sheet&)> change;
        std::string_view edits;  // empty: only checked by applying them
    } cases[] = {
        {"nothing", three, [](Sheet&) {}, "[]"},
        {"a member", three, [](Sheet& s) { s.total = 2.5; }, R"([[["total"],2.5]])"},
        {"a nested member", three, [](Sheet& s) { s.rows[1].cell.q = 7; },
         R"([[["rows",1,"cell","q"],7.0]])"},
        {"two members of a row", three,
         [](Sheet& s) {
             // Changes within one row give one edit per member; the row is not replaced as a
             // whole.
             s.rows[2].name = "X";
             s.rows[2].no = 4;
         },
         R"([[["rows",2,"name"],"X"],[["rows",2,"no"],4]])"},
        {"a row inserted", three, [](Sheet& s) { s.rows.insert(s.rows.begin() + 1, row(9)); },
         R"([[["rows"],1,0,[{"name":"R9","size":9.0,"price":null,"ends":[1.0,2.0],)"
         R"("cell":{"q":9.0,"note":"م"},"marks":[0.5,9.0],"shade":"light","no":1,"at":[0.0,0.0]}]]])"},
        {"a row deleted", three, [](Sheet& s) { s.rows.erase(s.rows.begin()); },
         R"([[["rows"],0,1,[]]])"},
        {"a row replaced by two", three,
         [](Sheet& s) {
             s.rows[1] = row(8);
             s.rows.insert(s.rows.begin() + 2, row(9));
         },
         ""},
        {"a list grown from empty", empty,
         [](Sheet& s) {
             s.rows = {row(4), row(5)};
         },
         ""},
        {"a list emptied", three, [](Sheet& s) { s.rows.clear(); }, R"([[["rows"],0,3,[]]])"},
        {"a list of texts grown", three, [](Sheet& s) { s.notes.push_back("b"); },
         R"([[["notes"],1,0,["b"]]])"},
        {"a middle row deleted", three,
         [](Sheet& s) {
             // The list of copies is built before the assignment, so reading s.rows on the right
             // is fine. The result is a splice that cuts one row at index 1.
             s.rows = {s.rows[0], s.rows[2]};
         },
         R"([[["rows"],1,1,[]]])"},
        {"a row repeated", three, [](Sheet& s) { s.rows.insert(s.rows.begin(), s.rows[0]); }, ""},
        {"an optional set", three, [](Sheet& s) { s.rows[0].price = 3; },
         R"([[["rows",0,"price"],3.0]])"},
        {"an optional unset", priced, [](Sheet& s) { s.rows[0].price.reset(); },
         R"([[["rows",0,"price"],null]])"},
        {"negative zero", three, [](Sheet& s) { s.total = -0.0; }, R"([[["total"],-0.0]])"},
        {"negative zero in an array", three, [](Sheet& s) { s.rows[0].ends[1] = -0.0; },
         R"([[["rows",0,"ends"],[1.0,-0.0]]])"},
        {"negative zero in a kind of its own", three, [](Sheet& s) { s.rows[0].at.y = -0.0; },
         R"([[["rows",0,"at"],[0.0,-0.0]]])"},
        {"not a number kept", not_a_number, [](Sheet&) {}, "[]"},
        {"a text with escapes", three, [](Sheet& s) { s.rows[1].cell.note = "a\"b\\\n\x01"; },
         R"([[["rows",1,"cell","note"],"a\"b\\\n\u0001"]])"},
        {"ill-formed text", three, [](Sheet& s) { s.notes[0] = "a\xff"; }, ""},
        {"an enum", three, [](Sheet& s) { s.rows[0].shade = Shade::dark; },
         R"([[["rows",0,"shade"],"dark"]])"},
        {"a number in a short list", three, [](Sheet& s) { s.rows[1].marks[1] = 4; },
         R"([[["rows",1,"marks",1],4.0]])"},
        {"a long list of numbers grown", three, [](Sheet& s) { s.rows[1].marks.assign(200, 1.5); },
         ""},
        {"a row inserted in a long list", long_one,
         [](Sheet& s) { s.rows.insert(s.rows.begin() + 150, row(0.25)); }, ""},
        {"rows changed and deleted in a long list", long_one,
         [=](Sheet& s) {
             // These indexes are those before the erase. It removes 66 rows, 64 to 129, so the
             // changed row 299 ends up at index 233 of 234, behind the cut, while row 10 keeps its
             // place in front of it.
             s.rows[10].size = nan;
             s.rows[299].cell.note = "";
             s.rows.erase(s.rows.begin() + 64, s.rows.begin() + 130);
         },
         ""},
    };
    for (const auto& c : cases) {
        const Sheet after = changed(c.before, c.change);
        const auto edits = checked_edits(c.before, after);
        ASSERT_TRUE(edits) << c.name;
        if (!c.edits.empty()) {
            EXPECT_EQ(*edits, c.edits) << c.name;
        }
    }
}

// The limit is counted in bytes of the edits' text and is inclusive: edits.size() still passes and
// one less gives nothing. Even the empty list "[]" needs 2, so a limit of 1 fails for equal
// values.
TEST(ValueEdits, GiveUpPastTheLimit) {
    const Sheet before = sheet(200);
    Sheet after = before;
    after.rows[20].size = 1.25;
    after.rows.insert(after.rows.begin() + 100, row(7));
    const std::string edits = *checked_edits(before, after);
    EXPECT_EQ(checked_edits(before, after, edits.size()), edits);
    EXPECT_EQ(checked_edits(before, after, edits.size() - 1), std::nullopt);
    EXPECT_EQ(checked_edits(before, after, 0), std::nullopt);
    EXPECT_EQ(checked_edits(before, before, 2), "[]");
    EXPECT_EQ(checked_edits(before, before, 1), std::nullopt);
}

TEST(ValueEdits, StepIntoAnObjectTheCallerWrites) {
    Sheet before = sheet(2);
    Sheet after = before;
    after.rows[0].cell.q = 0.5;
    // Writes {"first":null,key:sheet}, so the sheet is neither the root nor the first member.
    const auto wrapped = [](std::string_view key, const Sheet& s) {
        Writer w;
        w.begin_object();
        w.key("first");
        w.null();
        w.key(key);
        write(w, s);
        w.end_object();
        return w.take();
    };
    // The second key needs an escape and holds an ill-formed byte. As apply_text_edits matches
    // keys as written between the quotes, the path must spell such a key just as the Writer does.
    for (const std::string_view key : {"ok", "a\"b\xff"}) {
        ValueEdits edits(1000);
        // enter_key puts the key in front of the paths of the edits added next, and the mark it
        // returns is handed to leave to step back out before take.
        const std::size_t mark = edits.enter_key(key);
        edits.add(before, after);
        edits.leave(mark);
        const auto text = edits.take();
        ASSERT_TRUE(text) << key;
        EXPECT_EQ(apply_text_edits(wrapped(key, before), *text), wrapped(key, after)) << *text;
    }
}

}  // namespace
}  // namespace zorv::json
