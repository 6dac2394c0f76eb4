#include "json/text_diff.hpp"

#include <algorithm>
#include <charconv>
#include <vector>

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
    std::string_view item_bytes(const TextItem& item) const {
        return text.substr(item.begin, item.end - item.begin);
    }
    // What lies before item i (the bracket or comma, and the key), or, for i
    // equal to the count, the rest up to the closing bracket.
    std::string_view gap(const std::vector<TextItem>& items, std::size_t i) const {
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
    std::ranges::sort(keys);
    return std::ranges::adjacent_find(keys) != keys.end();
}

bool same_frame(const Side& before, const std::vector<TextItem>& before_items, const Side& after,
                const std::vector<TextItem>& after_items) {
    if (before_items.size() != after_items.size()) return false;
    for (std::size_t i = 0; i <= before_items.size(); ++i)
        if (before.gap(before_items, i) != after.gap(after_items, i)) return false;
    return true;
}

// Whether the array is written as apply_text_edits writes a spliced one.
bool compact_array(const Side& array, const std::vector<TextItem>& items) {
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

void append_count(std::string& out, std::size_t count) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, count).ptr);
}

class Differ {
  public:
    explicit Differ(std::size_t most) : most_(most) {}

    // False once the edits outgrow `most` or a text proves not to be JSON.
    bool compare(const Side& before, const Side& after, int depth) {
        if (before.bytes() == after.bytes()) return true;
        const char open = before.text[before.begin];
        if (depth < max_depth && (open == '[' || open == '{') && after.text[after.begin] == open) {
            const auto before_items = items_of(before);
            const auto after_items = items_of(after);
            if (!before_items || !after_items) return false;
            if (same_frame(before, *before_items, after, *after_items) &&
                (open == '[' || !has_duplicate_keys(*before_items)))
                return compare_items(before, *before_items, after, *after_items, depth);
            if (open == '[' && before_items->size() != after_items->size() &&
                compact_array(after, *after_items))
                return splice(before, *before_items, after, *after_items);
        }
        return put(after.bytes());
    }

    std::optional<std::string> take() {
        out_ += ']';
        if (out_.size() > most_) return std::nullopt;
        return std::move(out_);
    }

  private:
    bool compare_items(const Side& before, const std::vector<TextItem>& before_items,
                       const Side& after, const std::vector<TextItem>& after_items, int depth) {
        for (std::size_t i = 0; i < before_items.size(); ++i) {
            if (before.item_bytes(before_items[i]) == after.item_bytes(after_items[i])) continue;
            const std::size_t outer = path_.size();
            if (outer > 0) path_ += ',';
            if (before.text[before.begin] == '{') {
                path_ += '"';
                path_ += before_items[i].key;
                path_ += '"';
            } else {
                append_count(path_, i);
            }
            if (!compare(before.at(before_items[i]), after.at(after_items[i]), depth + 1))
                return false;
            path_.resize(outer);
        }
        return true;
    }

    // One splice for the middle, between the elements both arrays begin and
    // end with.
    bool splice(const Side& before, const std::vector<TextItem>& before_items, const Side& after,
                const std::vector<TextItem>& after_items) {
        const std::size_t shorter = std::min(before_items.size(), after_items.size());
        const auto same = [&](std::size_t b, std::size_t a) {
            return before.item_bytes(before_items[b]) == after.item_bytes(after_items[a]);
        };
        std::size_t lead = 0;
        while (lead < shorter && same(lead, lead))
            ++lead;
        std::size_t trail = 0;
        while (lead + trail < shorter &&
               same(before_items.size() - 1 - trail, after_items.size() - 1 - trail))
            ++trail;
        const std::size_t new_end = after_items.size() - trail;
        const std::string_view items =
            new_end == lead
                ? std::string_view{}
                : after.text.substr(after_items[lead].begin,
                                    after_items[new_end - 1].end - after_items[lead].begin);
        if (!begin_edit(items.size())) return false;
        out_ += ',';
        append_count(out_, lead);
        out_ += ',';
        append_count(out_, before_items.size() - lead - trail);
        out_ += ",[";
        out_ += items;
        out_ += "]]";
        return out_.size() < most_;
    }

    bool put(std::string_view value) {
        if (!begin_edit(value.size())) return false;
        out_ += ',';
        out_ += value;
        out_ += ']';
        return out_.size() < most_;
    }

    // Opens an edit at the current path, unless `value_bytes` more would
    // already pass `most`.
    bool begin_edit(std::size_t value_bytes) {
        if (out_.size() + path_.size() + value_bytes > most_) return false;
        if (out_.size() > 1) out_ += ',';
        out_ += "[[";
        out_ += path_;
        out_ += ']';
        return true;
    }

    std::size_t most_;
    std::string out_ = "[";
    std::string path_;  // the steps to the value compared, joined by commas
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
