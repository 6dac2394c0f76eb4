// Arbitrary exports and edits: the run never fails, and its counts agree
// with its entries. Seeded, and bounded in time.
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "cad_import/records_json.hpp"
#include "cad_import/run.hpp"
#include "json/value.hpp"
#include "text/utf8.hpp"

namespace zorv::cad_import {
namespace {

// Feeds seeded pseudo-random texts, cell edits and table mappings to run_import and checks that
// the result is consistent with itself, since no exact answer is known. Generator joins these
// fragments into an ImportInput that mostly has the shape of the two export tables, with stray
// commas, quotes and line ends mixed in. The test recounts the issues with count_of, compares the
// totals, then writes the run as JSON and parses it again. One random engine serves every draw, so
// adding a fragment or a draw changes the inputs that follow.
constexpr std::string_view pieces[] = {
    ",",
    ",",
    ",",
    "\"",
    "\"\"",
    "\n",
    "\r\n",
    "\r",
    "\xEF\xBB\xBF",
    " ",
    "\u3000",
    "\u00A0",
    "T16",
    "2X4T16",
    "@",
    "/",
    "M",
    "MM",
    "CM",
    "C/C",
    "\u00D8",
    "%%c",
    "%%d",
    "\\P",
    "\\S1^2;",
    "\\U+0661",
    "\\U+D800",
    "\\fArial;",
    "{",
    "}",
    "\\",
    "0",
    "1",
    "5",
    "12",
    "200",
    "300x600",
    "0.5",
    ".",
    "-",
    "+",
    "E",
    "e999",
    "INF",
    "NAN",
    "\u0663",
    "\u066B",
    "\u06F5",
    "x",
    "X",
    "\u00D7",
    "#",
    "|",
    "T=15",
    "T&B",
    "TOP",
    "BOT",
    "ADD",
    "X:",
    "Y:",
    "NOTRECT",
    "ß",
    "İ",
    "ς",
    "الدور",
    "الأول",
    "أرضي",
    "ة",
    "ى",
    "GROUND",
    "FIRST",
    "1ST",
    "ROOF",
    "MARK",
    "SIZE",
    "MAIN",
    "TIES",
    "SPAN",
    "L",
    "B",
    "H",
    "EXTRA",
    "START",
    "FLOOR",
    "KX_TABLE_",
    "COL",
    "FOOTING",
    "BEAM_SIMPLE",
    "BEAM_CONT",
    "KX_WALL_",
    "EXT_20",
    "INT_15",
    "check",
    "wall",
    "door",
    "window",
    "slab",
    "beam",
    "col",
    "footing",
    "length",
    "area",
    "count",
    "SLAB_PERIM",
    "EXPORT_INFO",
    "DOUBLE_WALL",
    "UNIT_TOO_BIG",
    "9999",
    "10000",
    "18446744073709551615",
    "4294967296",
    "😀",
};

class Generator {
  public:
    explicit Generator(std::uint32_t seed) : random_(seed) {}

    std::size_t below(std::size_t n) {
        // Gives 0 to n - 1, so below(4) == 0 holds one time in four. n must be at least 1, because
        // n - 1 wraps round at zero. The standard leaves the distribution's algorithm to the
        // library, so a seed repeats its inputs with one toolchain but not across toolchains.
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }

    // The length is inclusive: text(1) is empty half the time. The comma stands three times in the
    // list and so comes up three times as often as any other fragment. Each fragment is a whole
    // UTF-8 sequence, so a joined text is valid UTF-8 too.
    std::string text(std::size_t most) {
        std::string out;
        const std::size_t count = below(most + 1);
        for (std::size_t i = 0; i < count; ++i)
            out += pieces[below(std::size(pieces))];
        return out;
    }

    // Few distinct values on purpose of collisions: as row and column they make several records
    // land on the same cell, while the sign and the empty text try the number reader.
    std::string number_text() {
        static constexpr std::string_view numbers[] = {"0",  "1",  "2",  "3",  "5", "7",
                                                       "12", "99", "+4", "-1", ""};
        return std::string(numbers[below(std::size(numbers))]);
    }

    std::string quantities() {
        // One time in four up to six fragments come before the header, which can spoil its first
        // name or push it to a later line.
        std::string out = below(4) == 0 ? text(6) : std::string();
        out += "project,floor,category,type,layer,kind,value,unit,objects,x,y,thickness,notes\n";
        const std::size_t records = below(30);
        for (std::size_t r = 0; r < records; ++r) {
            static constexpr std::string_view categories[] = {
                "wall", "door", "window", "slab", "beam", "col", "column", "footing", "check", "x"};
            static constexpr std::string_view kinds[] = {"length", "area", "count", "", "x"};
            static constexpr std::string_view floors[] = {"GROUND",      "1ST",  "first",
                                                          "الدور الاول", "MEZZ", ""};
            // Thirteen fields in header order. The fragments may themselves hold commas, quotes or
            // line ends, so a record can gain fields or run on into the next one.
            out += text(1) + "," + std::string(floors[below(std::size(floors))]) + text(1) + "," +
                   std::string(categories[below(std::size(categories))]) + "," + text(3) + "," +
                   text(2) + "," + std::string(kinds[below(std::size(kinds))]) + "," +
                   number_text() + "," + text(1) + "," + number_text() + "," + number_text() + "," +
                   number_text() + "," + text(1) + "," + text(5) + (below(8) == 0 ? text(4) : "") +
                   "\n";
        }
        return out;
    }

    std::string tables() {
        std::string out = "project,floor,table_kind,row,col,text\n";
        const std::size_t records = below(60);
        for (std::size_t r = 0; r < records; ++r) {
            static constexpr std::string_view kinds[] = {"KX_TABLE_COL", "KX_TABLE_FOOTING",
                                                         "KX_TABLE_BEAM_SIMPLE",
                                                         "KX_TABLE_BEAM_CONT#2", "SLAB"};
            out += "P," + std::string(below(2) ? "FIRST" : "GROUND") + "," +
                   std::string(kinds[below(std::size(kinds))]) + "," + number_text() + "," +
                   number_text() + "," + text(4) + (below(10) == 0 ? text(3) : "") + "\n";
        }
        return out;
    }

    ImportInput input() {
        ImportInput in;
        // One text in ten has no table shape at all and may even be empty.
        in.quantities = below(10) == 0 ? text(20) : quantities();
        in.tables = below(10) == 0 ? text(20) : tables();
        const std::size_t edits = below(6);
        // The indexes are small enough to hit real cells often and to miss the table, row or
        // column at other times.
        for (std::size_t e = 0; e < edits; ++e)
            in.edits.emplace_back(below(4), below(6), below(6), text(3));
        if (below(3) == 0) {
            TableMapping mapping;
            // UINT64_MAX is the value where adding one to a row number would wrap to zero and
            // point back into the table.
            mapping.header_row = below(4) == 0 ? UINT64_MAX : below(3);
            if (below(2) == 0) mapping.sub_row = below(4) == 0 ? UINT64_MAX : below(4);
            const std::size_t roles = below(7);
            for (std::size_t i = 0; i < roles; ++i)
                mapping.roles.push_back(static_cast<Role>(below(20)));
            in.maps.push_back(mapping);
        }
        return in;
    }

  private:
    std::mt19937 random_;
};

// A template because plan issues and cell issues are different types; it needs only a sev member.
template <class List>
std::uint64_t count_of(const List& list, Severity sev) {
    std::uint64_t n = 0;
    for (const auto& item : list)
        n += item.sev == sev;
    return n;
}

TEST(RandomRun, NeverFailsAndCountsAgree) {
    model::Project project;
    project.info.floor_data = {{"الأرضي", 100, 3, ""}, {"الأول", 80, std::nullopt, ""}};
    Generator generate(20261217);
    // At least a fixed number of inputs, however slow the build (a sanitizer's);
    // more while the time allows.
    constexpr int least_runs = 50;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int runs = 0;
    // The minimum is tested before the clock, so the first 50 runs ignore the deadline. At 0.1 s a
    // run, the loop stops after 50 runs and about 5 s.
    for (; runs < 3000 && (runs < least_runs || std::chrono::steady_clock::now() < deadline);
         ++runs) {
        const auto input = generate.input();
        const auto run = run_import(project, input);
        // Read errors have no severity and count as one error each. A fatal message is not part of
        // this sum.
        ASSERT_EQ(run.errors, count_of(run.plan.issues, Severity::Error) +
                                  count_of(run.cell_issues, Severity::Error) +
                                  run.read_errors.size());
        ASSERT_EQ(run.warnings, count_of(run.plan.issues, Severity::Warn) +
                                    count_of(run.cell_issues, Severity::Warn));
        ASSERT_EQ(run.maps.size(), run.tables.size());
        // A mapping given by the caller must come back unchanged at its index, even with
        // impossible rows. The second bound is needed because the caller may give a mapping when
        // no table was read.
        for (std::size_t i = 0; i < run.maps.size() && i < input.maps.size(); ++i)
            ASSERT_EQ(run.maps[i], input.maps[i]);
        for (const auto& issue : run.cell_issues)
            ASSERT_TRUE(issue.table < run.tables.size() || issue.table == no_table);
        const std::string written = write_import_run(run);
        ASSERT_TRUE(text::is_valid_utf8(written));
        ASSERT_TRUE(json::parse_value(written)) << written;
    }
    // Puts the number of runs in the test report, where a slow build shows how few inputs it
    // tried.
    RecordProperty("runs", runs);
}

}  // namespace
}  // namespace zorv::cad_import
