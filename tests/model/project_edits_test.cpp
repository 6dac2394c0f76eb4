/*
 * Checks apply_project_edits, which changes a typed project from edits given as JSON text, against
 * the long way round: applying the same edits to the project's text and reading the whole result.
 * The project's text is wrapped as the one member of an argument object, and both ways start from
 * that argument. Fixed cases cover edits the typed way must take and edits it must answer false
 * to. A seeded generator then makes random edits, and each round builds on the last result that
 * read cleanly.
 */
#include "model/project_edits.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "json/text_edits.hpp"
#include "json/text_items.hpp"
#include "json/writer.hpp"
#include "model/project_json.hpp"

namespace zorv::model {
namespace {

// Every list holds rows, records nest (beams with parts and extras), and
// optional members are given and left out.
constexpr std::string_view fixture = R"({
  "info": {"name": "برج النخيل", "client": "م. سالم",
           "floor_data": [{"floor": "الأرضي", "area": 120.5}, {"floor": "الأول", "note": "x"}]},
  "excavation": [{"desc": "حفر عام", "kind": "حفر عام", "count": 1, "length": 12.5, "width": 8},
                 {"desc": "خنادق", "depth": 1.2}],
  "backfill": {"deduct_raft": true, "manual": [{"desc": "تسوية", "volume": 3.5}]},
  "footings": [{"mark": "F1", "kind": "قاعدة منفصلة", "count": 4, "length": 1.6, "width": 1.6,
                "depth": 0.5, "bot_l": {"dia": 16, "spacing": 150}},
               {"src": "cad:الأرضي", "mark": "F2", "top_b": {"dia": 12}}],
  "tie_beams": [{"mark": "TB1", "count": 2, "width": 0.3, "top": {"n": 3, "dia": 16},
                 "extra_top": {"n": 2, "dia": 12, "length": 1.5}, "stirrup": {"dia": 8, "legs": 2}}],
  "columns": [{"mark": "C1", "floor": "الأرضي", "shape": "مستطيل", "count": 6, "width": 0.3,
               "length": 0.6, "height": 3.2, "main1": {"n": 8, "dia": 16}, "tie_dia": 8},
              {"mark": "C2", "shape": "دائري", "main2": {"n": 4, "dia": 12}},
              {"mark": "C3", "count": 2, "dense_length": 0.8}],
  "walls": [{"mark": "W1", "location": "جدار ساند", "length": 10, "vertical": {"dia": 12}}],
  "slabs": [{"mark": "S1", "kind": "بلاطة مصمتة", "x": 5, "y": 4, "thickness": 0.2,
             "bot_x": {"dia": 12, "spacing": 150}, "extra": {"n": 4, "dia": 10}},
            {"mark": "S2", "openings": 1.5}],
  "beams": [{"mark": "B1", "floor": "الأول", "count": 1, "width": 0.25, "depth": 0.6,
             "top1": {"n": 2, "dia": 16}, "extras": {"top1": {"n": 2, "dia": 14, "length": 1.2}},
             "stirrup": {"dia": 8, "spacing": 150, "legs": 2, "dense_spacing": 100},
             "parts": [{"kind": "Support", "width": 0.3},
                       {"kind": "Span", "length": 4.5, "extras": {"bot1": {"n": 2, "dia": 16}},
                        "stirrup": {"dia": 8, "dense_length": 0.9}},
                       {"kind": "Cantilever", "length": 1.2, "slab_t": 0.15}]},
            {"mark": "B2", "length": 6, "parts": [{"kind": "Span", "length": 6}]}],
  "stairs": [{"mark": "ST1", "kind": "قلبة", "going": 0.3, "main": {"dia": 12, "spacing": 150}}],
  "misc": [{"desc": "قواعد مكائن", "category": "أخرى", "count": 2, "est_ratio": 90}],
  "blockwork": [{"floor": "الأرضي", "block_type": "بلوك 20", "length": 30, "height": 3}],
  "openings": [{"desc": "باب", "width": 1, "height": 2.1, "lintel": false},
               {"desc": "شباك", "count": 4, "width": 1.5}],
  "pricing": {"unit_prices": [["concrete", 250.5], ["steel", 3100]]}
})";

std::string fixture_text() {
    // Passing the fixture through the reader and the writer once means that paths in the tests
    // address the text the writer makes, not the spacing and omissions of the literal above.
    return write_project(read_project_text(fixture).value());
}

std::string argument_of(std::string_view project_text, std::string_view member = "project") {
    // The member name is quoted and escaped, but project_text goes in unchanged and so must
    // already be valid JSON. For example, p and {} give {"p":{}}.
    std::string text = "{";
    json::append_quoted(text, member);
    text += ':';
    text += project_text;
    text += '}';
    return text;
}

// What the core reads from an argument text's one member.
std::optional<Project> read_member(std::string_view argument) {
    // Takes the first member whatever its key, so it serves for project and p alike. An empty
    // object gives nullopt, and so does a project that does not read cleanly.
    const auto root = json::root_value(argument);
    json::TextItems members(argument, root->begin);
    json::TextItem member;
    if (!members.next(member)) return std::nullopt;
    return read_clean_project_text(json::item_bytes(argument, member));
}

// Applies `edits` both ways to the argument around `project_text`: true when
// the typed way took them, after checking it gave what reading the edited
// text gives.
bool typed_way_agrees(std::string_view project_text, std::string_view edits,
                      std::string_view member = "project") {
    const std::string argument = argument_of(project_text, member);
    Project typed = read_member(argument).value();
    // False ends the check without a failure. Callers that expect the edits to be taken have to
    // assert the result themselves.
    if (!apply_project_edits(typed, edits, member)) return false;
    const auto edited = json::apply_text_edits(argument, edits);
    EXPECT_TRUE(edited) << edits << ": the text's edits failed: " << edited.error();
    // Once the typed way has taken the edits, the text way must succeed too. A failure is already
    // recorded at this point, and true still reports that the edits were taken.
    if (!edited) return true;
    const auto expected = read_member(*edited);
    EXPECT_TRUE(expected) << edits << ": the edited text does not read cleanly";
    if (expected) {
        EXPECT_EQ(write_project(typed), write_project(*expected)) << edits;
    }
    return true;
}

TEST(ApplyProjectEdits, ReadsEachEditedValueAsTheWholeTextReadsIt) {
    const std::string text = fixture_text();
    // An edit is either a path and a value, or a path, a start, a count to cut and a list to put
    // in. With columns C1, C2 and C3, the edit [["project","columns"],1,2,[]] cuts two from index
    // 1 and leaves C1, while 3,0 followed by a list appends after C3.
    const std::string_view cases[] = {
        "[]",
        R"([[["project","columns",1,"count"],7.25]])",
        R"([[["project","columns",0,"height"],null],[["project","info","name"],"مبنى \"ب\"\n"]])",
        R"([[["project","beams",0,"parts",2,"kind"],"Span"]])",
        R"([[["project","beams",0,"parts",1,"kind"],{"Cantilever":null}]])",
        R"([[["project","beams",0,"parts",1,"extras","bot1","n"],3]])",
        R"([[["project","openings",1,"lintel"],true],[["project","openings",0,"lintel"],null]])",
        R"([[["project","settings","cov_f"],60],[["project","backfill","deduct_raft"],false]])",
        // A row put with members left out keeps the defaults the whole reading
        // would, whatever the row held before.
        R"([[["project","columns",0],{}]])",
        R"([[["project","columns",0],{"mark":"C9","main1":{"dia":20}}]])",
        R"([[["project","backfill"],{"manual":[]}]])",
        R"([[["project","settings"],{"cov_f":50,"floors":["أ","ب"]}]])",
        R"([[["project","info","floor_data",0],{"floor":"السطح"}]])",
        // Members in another order, spacing, unknown members and a record
        // given as an array read as they do in place.
        R"([[["project","columns",2],{ "count" : 1 , "mark" : "C3" }]])",
        R"([[["project","columns",2],{"mark":"C3","later":[{"a":[[[]]]},null]}]])",
        R"([[["project","tie_beams",0,"top"],[4,20]]])",
        R"([[["project","settings","rebar",3],[12,0.9]],[["project","pricing","unit_prices",1],["x",1e3]]])",
        // Splices anywhere in a list, and whole lists.
        R"([[["project","columns"],0,0,[{"mark":"C0"}]]])",
        R"([[["project","columns"],1,2,[]]])",
        R"([[["project","columns"],3,0,[{"mark":"C4"},{"mark":"C5","count":2}]]])",
        R"([[["project","columns"],1,1,[{"mark":"X"},{"mark":"Y"},{"mark":"Z"}]]])",
        R"([[["project","columns"],0,3,[{"mark":"X"}]],[["project","beams",0,"parts"],1,1,[]]])",
        R"([[["project","settings","lists","ftg_types"],2,1,["قاعدة","أخرى"]]])",
        R"([[["project","slabs"],[{"mark":"S9"}]],[["project","stairs"],[]]])",
        R"([[["project","pricing","unit_prices"],0,2,[["a",1]]]])",
        // The whole project.
        R"([[["project"],{"info":{"name":"جديد"},"columns":[{"mark":"C1"}]}]])",
    };
    // Some values come in a second form that the whole reading also accepts: a kind as
    // {"Cantilever":null}, or a record as an array such as [4,20], read by position. The typed way
    // must give the same project for these.
    for (const std::string_view edits : cases)
        EXPECT_TRUE(typed_way_agrees(text, edits)) << edits;
    // The first step of a path must match the member name passed in, here p in place of the
    // default project.
    EXPECT_TRUE(typed_way_agrees(text, R"([[["p","columns",0,"count"],2]])", "p"));
}

TEST(ApplyProjectEdits, AnswersFalseWhenAnEditCannotBeAppliedToTheTypedProject) {
    const std::string argument = argument_of(fixture_text());
    const Project before = read_member(argument).value();
    // One edit that cannot be applied makes the answer false for the whole set, as with a good
    // edit of the name followed by one of other. The fixture has three columns, so a step to index
    // 3, a splice at 4 and a cut of 2 from index 2 all run past the end.
    const std::string_view cases[] = {
        // Not the member read.
        R"([[["projects","info","name"],"x"]])",
        R"([[[],{"project":{}}]])",
        R"([[[0],{}]])",
        R"([[["project","info","name"],"x"],[["other"],1]])",
        // Steps the key tables and lists lack.
        R"([[["project","info","nickname"],"x"]])",
        R"([[["project","info","n\u0061me"],"x"]])",
        R"([[["project","columns",3,"count"],1]])",
        R"([[["project","columns","0"],{}]])",
        R"([[["project","columns",0,1],"x"]])",
        R"([[["project","settings","cov_f","x"],1]])",
        R"([[["project","columns",0,"count",0],1]])",
        R"([[["project","columns",0,"mark","x"],1]])",
        R"([[["project","settings","rebar",0,1],10.5]])",
        R"([[["project","pricing","unit_prices",0,0],"y"]])",
        // Splices outside a list or not on one.
        R"([[["project","columns"],2,2,[]]])",
        R"([[["project","columns"],4,0,[]]])",
        R"([[["project","info"],0,0,[]]])",
        R"([[["project","columns",0,"count"],0,0,[]]])",
        R"([[["project"],0,0,[]]])",
        // Values that do not read cleanly.
        R"([[["project","columns",0,"count"],"3"]])",
        R"([[["project","info","name"],null]])",
        R"([[["project","columns",0,"main1"],null]])",
        R"([[["project","columns",0],{"mark":"a","mark":"b"}]])",
        R"([[["project","columns",0],{"count":1,"count":null}]])",
        R"([[["project","beams",0,"parts",0,"kind"],"Arch"]])",
        R"([[["project","beams",0,"parts",0,"kind"],{"Span":1}]])",
        R"([[["project","settings","cov_f"],1e400]])",
        R"([[["project","info","name"],"\ud800"]])",
        R"([[["project","columns"],0,0,[{"mark":"ok"},5]]])",
        R"([[["project","settings","rebar",0],[12]]])",
        R"([[["project"],{"info":1}]])",
        R"([[["project"],{"columns":[],"columns":[]}]])",
        // Edits that meet.
        R"([[["project","columns"],0,1,[]],[["project","columns",0,"count"],1]])",
        R"([[["project","columns",0,"count"],1],[["project","columns",0,"count"],2]])",
        R"([[["project"],{}],[["project","info","name"],"x"]])",
        // Malformed edits.
        "",
        "{}",
        R"([[["project","info","name"]]])",
        R"([[["project","info","name"],"x"])",
        R"([[["project","info","name"],"x"]] x)",
        R"([[["project","columns"],1,1]])",
        R"([[["project","columns"],"0",0,[]]])",
        R"([[["project","columns"],0,-1,[]]])",
        R"([[["project","columns"],0,0,{}]])",
        R"([[["project",-1],1]])",
        R"([[["project",true],1]])",
        R"([[{"project":0},1]])",
        "[[[\"project\",\"info\",\"name\"],\"\xff\"]]",
    };
    // Whether null is accepted depends on the member: it is refused here for name and main1, while
    // the test above takes it for height and lintel.
    for (const std::string_view edits : cases) {
        // What a refused edit leaves in the project is not checked here, so each case works on its
        // own copy of the unchanged one.
        Project project = before;
        EXPECT_FALSE(apply_project_edits(project, edits)) << edits;
    }
}

// Random edits made the way the page makes them, at random places of the
// project's text: applied to the text and read whole, and applied to the
// typed project.
class RandomEdits {
  public:
    // A seed fixes the sequence of the engine, but the standard leaves the algorithms of the
    // distributions open, so a failing seed may draw other edits under another standard library.
    explicit RandomEdits(unsigned seed) : random_(seed) {}

    // Gives a number from 0 to n - 1. n must not be 0, since n - 1 would wrap round to the largest
    // size_t; callers test for empty lists first.
    std::size_t below(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

    // One to four edits against `argument`, none inside another.
    std::string edits_for(std::string_view argument) {
        const auto root = json::root_value(argument);
        json::TextItems members(argument, root->begin);
        json::TextItem project;
        members.next(project);
        std::vector<std::vector<std::string>> paths;
        std::string edits = "[";
        // The number drawn is an upper limit, because an edit that meets an earlier one is
        // dropped. The first edit has nothing to meet, so the set is never empty.
        for (std::size_t n = 1 + below(4); n > 0; --n) {
            std::vector<std::string> path{R"("project")"};
            // Every edit is drawn from the unchanged argument, so its indexes take no account of a
            // splice elsewhere in the same set.
            const std::string rest = edit_at(argument, project, path);
            // Only as many steps are compared as the shorter path has, so equal paths meet and so
            // does a path inside another. The path project, columns meets project, columns, 0,
            // count, but columns 0 and columns 1 do not meet.
            const auto meets = [&](const std::vector<std::string>& other) {
                const std::size_t common = std::min(other.size(), path.size());
                return std::equal(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(common),
                                  other.begin());
            };
            if (std::ranges::any_of(paths, meets)) continue;
            paths.push_back(path);
            std::string written = "[";
            for (const auto& step : path)
                written += (written.size() > 1 ? "," : "") + step;
            // The rest is all that follows the path: a value, or start, count and list. The rest
            // 1,2,[] on columns gives [["project","columns"],1,2,[]].
            edits += (edits.size() > 1 ? ",[" : "[") + written + "]," + rest + "]";
        }
        return edits + "]";
    }

  private:
    std::vector<json::TextItem> items_of(std::string_view text, const json::TextItem& value) {
        std::vector<json::TextItem> items;
        json::TextItems walk(text, value.begin);
        for (json::TextItem item; walk.next(item);)
            items.push_back(item);
        return items;
    }

    // Walks down from `value` to a random place, adding its steps to `path`,
    // and gives the rest of an edit there.
    std::string edit_at(std::string_view text, json::TextItem value,
                        std::vector<std::string>& path) {
        // Without this, an edit that stops at the project itself could be given a row from the
        // list an earlier walk ended in.
        siblings_.clear();
        for (std::size_t depth = 0;; ++depth) {
            const char kind = text[value.begin];
            const bool container = kind == '{' || kind == '[';
            const auto items = container ? items_of(text, value) : std::vector<json::TextItem>{};
            // The walk stops at the project itself with a chance of 0.02, at one of its members
            // with 0.15 and deeper down with 0.3, so replacing the whole project stays rare. A
            // scalar or an empty container has no items to go into, so the walk always ends.
            const double stop = depth == 0 ? 0.02 : depth == 1 ? 0.15 : 0.3;
            if (items.empty() || chance(stop)) return new_value(text, value, items);
            std::size_t at = below(items.size());
            // A key step names the first member of its key.
            if (kind == '{')
                at = static_cast<std::size_t>(
                    std::ranges::find(items, items[at].key, &json::TextItem::key) - items.begin());
            path.push_back(kind == '{' ? "\"" + std::string(items[at].key) + "\""
                                       : std::to_string(at));
            // Only items of a list count as siblings, since they can stand in for one another; the
            // members of an object hold different kinds of value.
            siblings_ = kind == '[' ? items : std::vector<json::TextItem>{};
            value = items[at];
        }
    }

    std::string bytes(std::string_view text, const json::TextItem& item) {
        return std::string(json::item_bytes(text, item));
    }

    std::string new_value(std::string_view text, const json::TextItem& value,
                          const std::vector<json::TextItem>& items) {
        const char kind = text[value.begin];
        if (kind == '[' && chance(0.6)) {
            // The start may equal the size, which appends. The cut is at most 3 and never runs
            // past the end: with 5 items and a start of 4, below(min(1, 3) + 1) gives 0 or 1.
            const std::size_t from = below(items.size() + 1);
            const std::size_t cut = below(std::min<std::size_t>(items.size() - from, 3) + 1);
            std::string put = "[";
            // The rows put in are copies of the list's own items, so they have its shape. An empty
            // list has none to copy, and its splice of nothing at 0 changes nothing.
            for (std::size_t n = items.empty() ? 0 : below(4); n > 0; --n) {
                if (put.size() > 1) put += ',';
                put += bytes(text, items[below(items.size())]);
            }
            return std::to_string(from) + "," + std::to_string(cut) + "," + put + "]";
        }
        return put_value(text, value, items);
    }

    std::string put_value(std::string_view text, const json::TextItem& value,
                          const std::vector<json::TextItem>& items) {
        const char kind = text[value.begin];
        // A wrong kind now and then, which must answer false.
        if (chance(0.05)) return scalar();
        if (!siblings_.empty() && chance(0.3))
            return bytes(text, siblings_[below(siblings_.size())]);
        if (kind == '{') return changed_object(text, items);
        if (kind == '[') {
            std::string list = "[";
            for (std::size_t n = items.empty() ? 0 : below(3); n > 0; --n) {
                if (list.size() > 1) list += ',';
                list += bytes(text, items[below(items.size())]);
            }
            return list + "]";
        }
        if (kind == '"') {
            // The first three are the kinds the fixture gives to the parts of beams, so some edits
            // of a kind stay readable. A text outside the known kinds is refused there, as Arch is
            // in the test above.
            static const std::string_view names[] = {"Support", "Span", "Cantilever", ""};
            std::string written;
            json::append_quoted(
                written, chance(0.3) ? std::string(names[below(std::size(names))]) : random_text());
            return written;
        }
        if (kind == 't' || kind == 'f') return chance(0.5) ? "true" : "false";
        // The place held a number or null. A null put there reads for some members and is refused
        // for others, so both outcomes come up.
        return chance(0.2) ? "null" : number();
    }

    // The object's members, some left out, reordered, repeated or joined
    // by an unknown one; or its values alone, as a record given as an array.
    std::string changed_object(std::string_view text, std::vector<json::TextItem> items) {
        const auto member = [&](const json::TextItem& item) {
            return "\"" + std::string(item.key) + "\":" + bytes(text, item);
        };
        std::string out = "{";
        const auto add = [&](const std::string& written) {
            if (out.size() > 1) out += ',';
            out += written;
        };
        // Cases 2 and 3 write an extra member ahead of the full set below, so in case 2 a key of a
        // non-empty object stands twice. The default case returns at once with the values alone.
        switch (below(5)) {
            case 0:
                if (!items.empty())
                    items.erase(items.begin() + static_cast<std::ptrdiff_t>(below(items.size())));
                break;
            case 1:
                std::ranges::shuffle(items, random_);
                break;
            case 2:
                if (!items.empty()) add(member(items[below(items.size())]));
                break;
            case 3:
                add(R"("unknown":{"deep":[[{"x":null}]],"n":1})");
                break;
            default: {
                std::string positional = "[";
                for (const auto& item : items) {
                    if (positional.size() > 1) positional += ',';
                    positional += bytes(text, item);
                }
                return positional + "]";
            }
        }
        for (const auto& item : items)
            add(member(item));
        return out + "}";
    }

    std::string random_text() {
        // A quote, a backslash and a line break have to be escaped by append_quoted, while the
        // letters of two bytes and the emoji of four pass through as they are.
        static const std::string_view pieces[] = {"a", "عمود", "é", "\"", "\\", "\n", "😀", " "};
        std::string out;
        for (std::size_t n = below(4); n > 0; --n)
            out += pieces[below(std::size(pieces))];
        return out;
    }

    std::string number() {
        // 12345678901234567890 is too large for a signed 64-bit integer but fits an unsigned one,
        // and 7.000000000000001 takes 16 digits to tell from 7.
        static const std::string_view numbers[] = {"0",
                                                   "1",
                                                   "-2.5",
                                                   "0.1",
                                                   "1e3",
                                                   "3.2",
                                                   "16",
                                                   "1E-2",
                                                   "-0.0",
                                                   "250.75",
                                                   "12345678901234567890",
                                                   "7.000000000000001"};
        return std::string(numbers[below(std::size(numbers))]);
    }

    std::string scalar() {
        // The value is chosen without regard to its place, so it may happen to fit, as a number
        // put on a number does. The comparison with the whole reading decides what is right.
        switch (below(5)) {
            case 0:
                return "null";
            case 1:
                return "true";
            case 2:
                return R"("نص")";
            case 3:
                return "{}";
            default:
                return number();
        }
    }

    std::mt19937 random_;
    // The items of the list that holds the place where edit_at stopped, or empty when that place
    // is a member of an object or the project itself. put_value draws on them to give one row the
    // bytes of another.
    std::vector<json::TextItem> siblings_;
};

TEST(ApplyProjectEdits, RandomEditsGiveWhatReadingTheEditedTextGives) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        RandomEdits random(seed);
        std::string argument = argument_of(fixture_text());
        Project project = read_member(argument).value();
        std::size_t typed = 0, read_whole = 0, refused = 0;
        for (int round = 0; round < 700; ++round) {
            const std::string edits = random.edits_for(argument);
            auto edited = json::apply_text_edits(argument, edits);
            // The paths come from the argument itself and none of them meet, so the text edits
            // have to succeed. The result is needed below, so a failure ends the test.
            ASSERT_TRUE(edited) << edits << ": " << edited.error();
            const auto expected = read_member(*edited);
            // The edits go to a copy, because after a refused round the next one starts from the
            // same argument and project.
            Project applied = project;
            const bool took = apply_project_edits(applied, edits);
            if (!expected) {
                // The core refuses such an argument; the typed way must not take it.
                EXPECT_FALSE(took) << "seed " << seed << ": " << edits;
                ++refused;
                continue;
            }
            if (took) {
                // The rounds are chained, so a mismatch would carry over into the later ones; the
                // test stops at the first.
                ASSERT_EQ(write_project(applied), write_project(*expected))
                    << "seed " << seed << ": " << edits;
                ++typed;
            } else {
                // The typed way may decline edits that the whole reading takes. The project for
                // the next round then comes from the reading.
                ++read_whole;
            }
            // The edited text is kept as it is, not written anew, so unknown members and records
            // given as arrays stay in it. Later paths can then lead into them, such as an index
            // step into a record, which the typed way has to decline.
            argument = std::move(*edited);
            project = took ? std::move(applied) : *expected;
        }
        // Most edits the page makes are values the key tables read.
        EXPECT_GT(typed, read_whole) << "seed " << seed;
        std::printf("seed %u: %zu typed, %zu read whole, %zu not clean\n", seed, typed, read_whole,
                    refused);
    }
}

}  // namespace
}  // namespace zorv::model
