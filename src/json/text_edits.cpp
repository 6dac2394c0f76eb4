#include "json/text_edits.hpp"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "json/text_items.hpp"
#include "json/text_reader.hpp"

namespace zorv::json {
namespace {

struct Step {
    bool is_key = false;
    std::string_view key;  // as written between the quotes
    std::size_t index = 0;

    // Indexes before keys, so the steps of a wrong kind gather at one end.
    auto operator<=>(const Step& other) const {
        if (is_key != other.is_key) return is_key <=> other.is_key;
        return is_key ? key.compare(other.key) <=> 0 : index <=> other.index;
    }
    bool operator==(const Step& other) const { return (*this <=> other) == 0; }
};

struct Edit {
    std::vector<Step> path;
    bool splice = false;
    std::string_view value;  // the new value of a put
    std::size_t from = 0;
    std::size_t cut = 0;
    std::vector<std::string_view> items;  // the new elements of a splice
};

using Edits = std::span<const Edit* const>;

constexpr std::string_view edit_shape =
    "malformed edit: expected [path, value] or [path, from, cut, items]";
constexpr std::string_view kept_text_fault = "the kept text is not valid JSON";

std::string_view span_of(std::string_view text, const TextItem& item) {
    return text.substr(item.begin, item.end - item.begin);
}

// An index as JSON writes one: digits alone, within what a text can hold.
std::optional<std::size_t> read_index(std::string_view written) {
    if (written.empty() || written.size() > 15) return std::nullopt;
    std::size_t value = 0;
    for (const char c : written) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    return value;
}

// The parsers below take text already checked to be JSON; they check shapes.
std::expected<std::vector<Step>, std::string> read_path(std::string_view edits,
                                                        const TextItem& path) {
    if (edits[path.begin] != '[') return std::unexpected(std::string(edit_shape));
    std::vector<Step> steps;
    TextItems items(edits, path.begin);
    for (TextItem item; items.next(item);) {
        if (steps.size() == static_cast<std::size_t>(max_depth))
            return std::unexpected("malformed path: more than " + std::to_string(max_depth) +
                                   " steps");
        const std::string_view written = span_of(edits, item);
        if (written.front() == '"') {
            steps.push_back(
                {.is_key = true, .key = written.substr(1, written.size() - 2), .index = 0});
        } else if (const auto index = read_index(written)) {
            steps.push_back({.is_key = false, .key = {}, .index = *index});
        } else {
            return std::unexpected("malformed path: a step must be a member name or an index");
        }
    }
    return steps;
}

std::expected<Edit, std::string> read_edit(std::string_view edits, const TextItem& written) {
    if (edits[written.begin] != '[') return std::unexpected(std::string(edit_shape));
    TextItem parts[5];
    std::size_t count = 0;
    TextItems items(edits, written.begin);
    while (count < 5 && items.next(parts[count]))
        ++count;
    if (count != 2 && count != 4) return std::unexpected(std::string(edit_shape));
    Edit edit;
    auto path = read_path(edits, parts[0]);
    if (!path) return std::unexpected(std::move(path.error()));
    edit.path = std::move(*path);
    if (count == 2) {
        edit.value = span_of(edits, parts[1]);
        return edit;
    }
    edit.splice = true;
    const auto from = read_index(span_of(edits, parts[1]));
    const auto cut = read_index(span_of(edits, parts[2]));
    if (!from || !cut || edits[parts[3].begin] != '[')
        return std::unexpected("malformed splice: from and cut must be indexes, items an array");
    edit.from = *from;
    edit.cut = *cut;
    TextItems elements(edits, parts[3].begin);
    for (TextItem element; elements.next(element);)
        edit.items.push_back(span_of(edits, element));
    return edit;
}

std::expected<std::vector<Edit>, std::string> read_edits(std::string_view edits) {
    TextReader check(edits);
    if (!check.skip_value() || !check.finish())
        return std::unexpected("malformed edits: " + check.take_error().text());
    const std::size_t open = root_value(edits)->begin;
    if (edits[open] != '[') return std::unexpected("malformed edits: expected an array of edits");
    std::vector<Edit> list;
    TextItems items(edits, open);
    for (TextItem item; items.next(item);) {
        auto edit = read_edit(edits, item);
        if (!edit) return std::unexpected(std::move(edit.error()));
        list.push_back(std::move(*edit));
    }
    return list;
}

// Writes the edited text in one pass: the kept bytes are copied up to each
// edited value, in document order, and only containers on an edit's path are
// walked.
class Patcher {
  public:
    Patcher(std::string_view text, std::string into) : text_(text), out_(std::move(into)) {
        out_.clear();
        out_.reserve(text.size());
    }

    // The edits, sorted by path, share their first `depth` steps, which lead
    // to the value at text[begin, end).
    bool apply(std::size_t begin, std::size_t end, Edits edits, std::size_t depth) {
        const Edit& head = *edits.front();
        if (head.path.size() == depth) {
            if (edits.size() > 1) return fail("conflicting edits");
            if (head.splice) return splice(begin, end, head);
            replace(begin, end, head.value);
            return true;
        }
        if (text_[begin] == '[') return walk_array(begin, edits, depth);
        if (text_[begin] == '{') return walk_object(begin, edits, depth);
        return fail("a step into a value that is neither an array nor an object");
    }

    std::string take() {
        out_.append(text_, copied_);
        return std::move(out_);
    }
    std::string& error() { return error_; }

  private:
    bool fail(std::string_view message) {
        error_ = message;
        return false;
    }

    void copy_to(std::size_t at) {
        out_.append(text_, copied_, at - copied_);
        copied_ = at;
    }

    void replace(std::size_t begin, std::size_t end, std::string_view bytes) {
        copy_to(begin);
        out_ += bytes;
        copied_ = end;
    }

    // The edits from `first` whose step at `depth` is the same as its.
    static Edits group_at(Edits edits, std::size_t first, std::size_t depth) {
        std::size_t last = first + 1;
        while (last < edits.size() && edits[last]->path[depth] == edits[first]->path[depth])
            ++last;
        return edits.subspan(first, last - first);
    }

    bool walk_array(std::size_t open, Edits edits, std::size_t depth) {
        if (edits.back()->path[depth].is_key) return fail("a member name step on an array");
        TextItems items(text_, open);
        TextItem item;
        std::size_t index = 0;
        for (std::size_t first = 0; first < edits.size();) {
            const Edits group = group_at(edits, first, depth);
            const std::size_t wanted = group.front()->path[depth].index;
            bool found = false;
            while (!found && items.next(item))
                found = index++ == wanted;
            if (!found) return fail(items.failed() ? kept_text_fault : "index out of range");
            if (!apply(item.begin, item.end, group, depth + 1)) return false;
            first += group.size();
        }
        return true;
    }

    bool walk_object(std::size_t open, Edits edits, std::size_t depth) {
        if (!edits.front()->path[depth].is_key) return fail("an index step on an object");
        std::vector<Edits> groups;
        for (std::size_t first = 0; first < edits.size(); first += groups.back().size())
            groups.push_back(group_at(edits, first, depth));
        std::vector<bool> done(groups.size());
        std::size_t left = groups.size();
        TextItems items(text_, open);
        for (TextItem item; left > 0 && items.next(item);) {
            const auto group = std::ranges::lower_bound(
                groups, item.key, {}, [depth](Edits g) { return g.front()->path[depth].key; });
            if (group == groups.end() || group->front()->path[depth].key != item.key) continue;
            const auto at = static_cast<std::size_t>(group - groups.begin());
            if (done[at]) continue;  // a later member with the same key
            if (!apply(item.begin, item.end, *group, depth + 1)) return false;
            done[at] = true;
            --left;
        }
        if (left > 0) return fail(items.failed() ? kept_text_fault : "no such member");
        return true;
    }

    bool splice(std::size_t begin, std::size_t end, const Edit& edit) {
        if (text_[begin] != '[') return fail("a splice on a value that is not an array");
        std::vector<std::string_view> kept;
        TextItems items(text_, begin);
        for (TextItem item; items.next(item);)
            kept.push_back(span_of(text_, item));
        if (items.failed()) return fail(kept_text_fault);
        if (edit.from > kept.size() || edit.cut > kept.size() - edit.from)
            return fail("a splice outside the array");
        copy_to(begin);
        out_ += '[';
        bool first = true;
        const auto element = [&](std::string_view bytes) {
            if (!first) out_ += ',';
            first = false;
            out_ += bytes;
        };
        std::ranges::for_each(std::span(kept).first(edit.from), element);
        std::ranges::for_each(edit.items, element);
        std::ranges::for_each(std::span(kept).subspan(edit.from + edit.cut), element);
        out_ += ']';
        copied_ = end;
        return true;
    }

    std::string_view text_;
    std::string out_;
    std::size_t copied_ = 0;
    std::string error_;
};

}  // namespace

std::expected<std::string, std::string> apply_text_edits(std::string_view text,
                                                         std::string_view edits, std::string into) {
    auto list = read_edits(edits);
    if (!list) return std::unexpected(std::move(list.error()));
    const auto root = root_value(text);
    if (!root) return std::unexpected(std::string(kept_text_fault));
    if (list->empty()) {
        into.assign(text);
        return into;
    }
    std::vector<const Edit*> sorted;
    sorted.reserve(list->size());
    for (const Edit& edit : *list)
        sorted.push_back(&edit);
    std::ranges::sort(sorted, [](const Edit* a, const Edit* b) {
        return std::ranges::lexicographical_compare(a->path, b->path);
    });
    Patcher patcher(text, std::move(into));
    if (!patcher.apply(root->begin, root->end, sorted, 0))
        return std::unexpected(std::move(patcher.error()));
    return patcher.take();
}

}  // namespace zorv::json
