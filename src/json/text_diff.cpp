/*
 * Turns two JSON texts into a list of edits by walking both in step and writing an edit where
 * their bytes part. text_edits locates the root values, then Differ descends through containers
 * whose brackets, keys, commas and spacing match, splices arrays of different lengths and puts
 * other changed values whole. Side and TextItem are offsets and views into the caller's texts, so
 * both texts must outlive the run. The edits gather in one EditsText, whose path is entered and
 * left around each descent, and a false at any depth ends the whole comparison.
 */
#include "json/text_diff.hpp"

#include <algorithm>
#include <vector>

#include "json/edits_text.hpp"
#include "json/text_items.hpp"
#include "json/text_reader.hpp"

namespace zorv::json {
namespace {

// One value of a text, its items found on first asking.
struct Side {
    std::string_view text;
    std::size_t begin = 0;
    std::size_t end = 0;

    std::string_view bytes() const { return text.substr(begin, end - begin); }
    // What lies before item i (the bracket or comma, and the key), or, for i
    // equal to the count, the rest up to the closing bracket.
    std::string_view gap(const std::vector<TextItem>& items, std::size_t i) const {
        // For [1,2] the gaps are "[" for i 0, "," for i 1 and "]" for i 2. Gaps and values
        // together cover every byte of the container, so two containers with equal gaps differ in
        // their values alone.
        const std::size_t from = i == 0 ? begin : items[i - 1].end;
        const std::size_t to = i == items.size() ? end : items[i].begin;
        return text.substr(from, to - from);
    }
    Side at(const TextItem& item) const { return {text, item.begin, item.end}; }
};

std::optional<std::vector<TextItem>> items_of(const Side& side) {
    std::vector<TextItem> items;
    TextItems walk(side.text, side.begin);
    for (TextItem item; walk.next(item);)
        items.push_back(item);
    // The walk must close exactly where the side ends. A root such as [1] 2 closes after three
    // bytes with text still to come, and is refused.
    if (walk.failed() || walk.end() != side.end) return std::nullopt;
    return items;
}

// Apply finds a member by the first key written like its own, so a later
// namesake cannot be reached by its own edit.
bool has_duplicate_keys(const std::vector<TextItem>& items) {
    std::vector<std::string_view> keys;
    keys.reserve(items.size());
    for (const TextItem& item : items)
        keys.push_back(item.key);
    // Only this copy of the keys is sorted, to bring equal ones side by side; the items stay in
    // document order.
    std::ranges::sort(keys);
    return std::ranges::adjacent_find(keys) != keys.end();
}

bool same_frame(const Side& before, const std::vector<TextItem>& before_items, const Side& after,
                const std::vector<TextItem>& after_items) {
    // Equal counts let one index serve both lists. The loop then runs to the count inclusive, to
    // take in the closing bracket.
    if (before_items.size() != after_items.size()) return false;
    for (std::size_t i = 0; i <= before_items.size(); ++i)
        if (before.gap(before_items, i) != after.gap(after_items, i)) return false;
    return true;
}

// Whether the array is written as apply_text_edits writes a spliced one.
bool compact_array(const Side& array, const std::vector<TextItem>& items) {
    // Asked of the new array only: a splice rebuilds it without spaces, so any white space between
    // its elements would be lost from the result. An empty array has one gap, the whole "[]".
    for (std::size_t i = 0; i <= items.size(); ++i) {
        const std::string_view gap = array.gap(items, i);
        const std::string_view wanted = items.empty()       ? "[]"
                                        : i == 0            ? "["
                                        : i == items.size() ? "]"
                                                            : ",";
        if (gap != wanted) return false;
    }
    return true;
}

class Differ {
  public:
    explicit Differ(std::size_t most) : edits_(most) {}

    // False once the edits outgrow `most` or a text proves not to be JSON.
    bool compare(const Side& before, const Side& after, int depth) {
        if (before.bytes() == after.bytes()) return true;
        // Reading the first byte needs a value that is not empty; root_value and TextItems::next
        // hand out no others.
        const char open = before.text[before.begin];
        // From max_depth on a value is put whole, which bounds the recursion through
        // compare_items.
        if (depth < max_depth && (open == '[' || open == '{') && after.text[after.begin] == open) {
            const auto before_items = items_of(before);
            const auto after_items = items_of(after);
            if (!before_items || !after_items) return false;
            // Equal frames mean equal keys, so looking for duplicates on one side covers both.
            if (same_frame(before, *before_items, after, *after_items) &&
                (open == '[' || !has_duplicate_keys(*before_items)))
                return compare_items(before, *before_items, after, *after_items, depth);
            if (open == '[' && before_items->size() != after_items->size() &&
                compact_array(after, *after_items))
                return splice(before, *before_items, after, *after_items);
        }
        return edits_.put(after.bytes());
    }

    std::optional<std::string> take() { return edits_.take(); }

  private:
    bool compare_items(const Side& before, const std::vector<TextItem>& before_items,
                       const Side& after, const std::vector<TextItem>& after_items, int depth) {
        for (std::size_t i = 0; i < before_items.size(); ++i) {
            if (item_bytes(before.text, before_items[i]) == item_bytes(after.text, after_items[i]))
                continue;
            const std::string_view key = before_items[i].key;
            // The key lies in the text between its quotes, so one byte more on each side gives it
            // with them. What enter returns goes back to leave after the item; a failed compare
            // skips that, but then the run is over.
            const std::size_t outer = before.text[before.begin] == '{'
                                          ? edits_.enter_key({key.data() - 1, key.size() + 2})
                                          : edits_.enter_index(i);
            if (!compare(before.at(before_items[i]), after.at(after_items[i]), depth + 1))
                return false;
            edits_.leave(outer);
        }
        return true;
    }

    // One splice for the middle, between the elements both arrays begin and
    // end with.
    bool splice(const Side& before, const std::vector<TextItem>& before_items, const Side& after,
                const std::vector<TextItem>& after_items) {
        // From [1,2,3,4] to [1,9,4] one element leads and one trails, new_end is 2, and the edit
        // cuts two elements from index 1 and puts in 9. The counts below rely on the two ends not
        // overlapping in either array.
        const auto [lead, trail] =
            common_ends(before_items.size(), after_items.size(), [&](std::size_t b, std::size_t a) {
                return item_bytes(before.text, before_items[b]) ==
                       item_bytes(after.text, after_items[a]);
            });
        const std::size_t new_end = after_items.size() - trail;
        // With nothing new in the middle, after_items[lead] may not exist, so a pure removal takes
        // the empty view. Otherwise one cut from the first to the last new element brings the
        // commas between them along.
        const std::string_view items =
            new_end == lead
                ? std::string_view{}
                : after.text.substr(after_items[lead].begin,
                                    after_items[new_end - 1].end - after_items[lead].begin);
        return edits_.splice(lead, before_items.size() - lead - trail, items);
    }

    EditsText edits_;
};

std::optional<Side> whole(std::string_view text) {
    const auto root = root_value(text);
    if (!root) return std::nullopt;
    return Side{text, root->begin, root->end};
}

}  // namespace

std::optional<std::string> text_edits(std::string_view before, std::string_view after,
                                      std::size_t most) {
    const auto before_value = whole(before);
    const auto after_value = whole(after);
    if (!before_value || !after_value) return std::nullopt;
    // Edits leave the white space around the root value as it was.
    if (before.substr(0, before_value->begin) != after.substr(0, after_value->begin) ||
        before.substr(before_value->end) != after.substr(after_value->end))
        return std::nullopt;
    Differ differ(most);
    if (!differ.compare(*before_value, *after_value, 0)) return std::nullopt;
    return differ.take();
}

}  // namespace zorv::json
