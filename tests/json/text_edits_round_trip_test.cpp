// Random values changed at random: the edits found between their texts, and
// edits made from the values the way the page makes them, both take the old
// text to the new one exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "json/text_diff.hpp"
#include "json/text_edits.hpp"
#include "json/writer.hpp"

namespace zorv::json {
namespace {

// A JSON value with its members in the order written; an array's members
// have empty keys.
struct Node {
    // At most one of the two flags is set; with neither, the node is a scalar and its members stay
    // unused.
    bool is_object = false;
    bool is_array = false;
    std::string scalar;  // as written
    std::vector<std::pair<std::string, Node>> members;
};

// Writes compact JSON with no white space. page_edits also relies on this text to decide whether
// two nodes are equal.
std::string write(const Node& node) {
    if (!node.is_object && !node.is_array) return node.scalar;
    std::string out(1, node.is_object ? '{' : '[');
    for (const auto& [key, value] : node.members) {
        // A length above 1 means something follows the opening bracket, so the first member gets
        // no comma.
        if (out.size() > 1) out += ',';
        if (node.is_object) {
            append_quoted(out, key);
            out += ':';
        }
        out += write(value);
    }
    out += node.is_object ? '}' : ']';
    return out;
}

// Source of the random values and changes. Its draws come from one seeded engine, so adding or
// reordering calls changes the cases that follow.
class Values {
  public:
    explicit Values(unsigned seed) : random_(seed) {}

    // Gives 0 to n - 1. n must not be 0, or n - 1 wraps round to the largest size.
    std::size_t below(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }

    // Joins up to three pieces, possibly none, so keys and strings can be empty or hold quotes,
    // control characters and brackets that need care in a path or a scan.
    std::string text() {
        static const std::string_view pieces[] = {"a",  "b",    "é", "شركة", "😀", "\"", "\\",
                                                  "\n", "\x01", "/", "]",    "}", ",",  "x y"};
        std::string out;
        for (std::size_t n = below(4); n > 0; --n)
            out += pieces[below(std::size(pieces))];
        return out;
    }

    Node scalar() {
        Node node;
        switch (below(5)) {
            case 0:
                node.scalar = std::to_string(static_cast<long long>(below(2000)) - 1000);
                break;
            case 1:
                // Gives forms such as 12.7e-3, which must survive as written and not be
                // reformatted as a number.
                node.scalar =
                    std::to_string(below(100)) + "." + std::to_string(below(100) + 1) + "e-3";
                break;
            case 2:
                node.scalar = below(2) ? "true" : "null";
                break;
            default:
                append_quoted(node.scalar, text());
        }
        return node;
    }

    // Depth bounds the nesting: at 0 a scalar is returned, unless container asks for an object or
    // array regardless, as the root does.
    Node value(int depth, bool container = false) {
        if (!container && (depth == 0 || below(3) == 0)) return scalar();
        Node node;
        (below(2) ? node.is_object : node.is_array) = true;
        for (std::size_t n = below(6); n > 0; --n)
            add_member(node, depth - 1);
        return node;
    }

    // Keys stay unique, as in any object the page or the writer makes.
    void add_member(Node& node, int depth, std::size_t at = SIZE_MAX) {
        std::string key;
        if (node.is_object) {
            do
                key = text();
            while (
                std::ranges::any_of(node.members, [&](const auto& m) { return m.first == key; }));
        }
        // The default index is past the end and so appends; any other is where the new member
        // goes.
        at = std::min(at, node.members.size());
        node.members.insert(node.members.begin() + static_cast<std::ptrdiff_t>(at),
                            {key, value(depth)});
    }

    // One change somewhere in the tree: a value replaced, a member or element
    // added, removed or changed in place.
    void change(Node& node, int depth, bool root = false) {
        const bool container = node.is_object || node.is_array;
        // The root is spared the random replacement, so it stays a container and changes land
        // inside it. Depth 0 also ends the descent.
        if (!container || depth == 0 || (!root && below(5) == 0)) {
            node = value(depth);
            return;
        }
        switch (below(5)) {
            case 0:
                add_member(node, depth - 1, below(node.members.size() + 1));
                break;
            case 1:
                // An empty container has nothing to remove and is left alone, so a round may end
                // with no change at all.
                if (!node.members.empty())
                    node.members.erase(node.members.begin() +
                                       static_cast<std::ptrdiff_t>(below(node.members.size())));
                break;
            default:
                if (!node.members.empty())
                    change(node.members[below(node.members.size())].second, depth - 1);
        }
    }

    // Public so that the test can shuffle with the same seeded engine.
    std::mt19937 random_;
};

// The edits the page's script makes: member by member while the keys stay
// the same, element by element while the length does, one splice between
// the common ends otherwise, and a put for anything else.
void page_edits(const Node& before, const Node& after, std::string& path,
                std::vector<std::string>& edits) {
    if (write(before) == write(after)) return;
    const auto here = [&] { return "[" + path + "]"; };
    const bool same_kind = before.is_object == after.is_object && before.is_array == after.is_array;
    // Order counts here, so reordered keys are not the same. An array's keys are all empty, which
    // reduces this test to equal length.
    const bool same_keys =
        before.members.size() == after.members.size() &&
        std::ranges::equal(
            before.members, after.members, {}, [](const auto& m) { return m.first; },
            [](const auto& m) { return m.first; });
    // Two scalars also pass same_kind, hence the separate test for a container.
    if (same_kind && (before.is_object || before.is_array) && same_keys) {
        for (std::size_t i = 0; i < before.members.size(); ++i) {
            const std::size_t outer = path.size();
            if (outer > 0) path += ',';
            if (before.is_object)
                append_quoted(path, before.members[i].first);
            else
                path += std::to_string(i);
            page_edits(before.members[i].second, after.members[i].second, path, edits);
            // The path is shared by the whole recursion, so the step is cut off again before the
            // next sibling adds its own.
            path.resize(outer);
        }
        return;
    }
    if (same_kind && before.is_array) {
        const auto& b = before.members;
        const auto& a = after.members;
        const std::size_t shorter = std::min(b.size(), a.size());
        std::size_t lead = 0;
        while (lead < shorter && write(b[lead].second) == write(a[lead].second))
            ++lead;
        std::size_t trail = 0;
        // Lead and trail must not overlap. For [1,2,2,3] to [1,2,3] the lead is 2 and the trail
        // stops at 1, so one element is removed; a trail of 2 would count none.
        while (lead + trail < shorter &&
               write(b[b.size() - 1 - trail].second) == write(a[a.size() - 1 - trail].second))
            ++trail;
        std::string items;
        for (std::size_t i = lead; i < a.size() - trail; ++i)
            items += (items.empty() ? "" : ",") + write(a[i].second);
        edits.push_back("[" + here() + "," + std::to_string(lead) + "," +
                        std::to_string(b.size() - lead - trail) + ",[" + items + "]]");
        return;
    }
    // Reached by differing scalars, a changed kind, or an object whose keys changed, which is
    // replaced whole.
    edits.push_back("[" + here() + "," + write(after) + "]");
}

TEST(TextEditsRoundTrip, FoundAndPageMadeEditsRebuildTheNewTextExactly) {
    Values values(20261217);
    for (int round = 0; round < 2000; ++round) {
        const Node before = values.value(5, true);
        Node after = before;
        for (std::size_t n = values.below(4) + 1; n > 0; --n)
            values.change(after, 5, true);
        const std::string before_text = write(before);
        const std::string after_text = write(after);

        // With no effective size limit, finding nothing is a failure here.
        const auto found = text_edits(before_text, after_text, SIZE_MAX);
        ASSERT_TRUE(found) << before_text << "\n" << after_text;
        const auto applied = apply_text_edits(before_text, *found);
        ASSERT_TRUE(applied) << *found << ": " << applied.error();
        ASSERT_EQ(*applied, after_text) << before_text << "\n" << *found;

        std::string path;
        std::vector<std::string> edits;
        page_edits(before, after, path, edits);
        // No page edit lies inside another, because the recursion stops where it emits one, so
        // they must apply in whatever order they come.
        std::ranges::shuffle(edits, values.random_);
        // Equal texts leave the list empty and give "[]", which must return the old text
        // unchanged.
        std::string page = "[";
        for (const auto& edit : edits)
            page += (page.size() > 1 ? "," : "") + edit;
        page += ']';
        const auto from_page = apply_text_edits(before_text, page);
        ASSERT_TRUE(from_page) << page << ": " << from_page.error();
        ASSERT_EQ(*from_page, after_text) << before_text << "\n" << page;
    }
}

}  // namespace
}  // namespace zorv::json
