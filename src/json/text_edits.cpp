/*
 * Applies a list of edits to a JSON text in one forward pass. apply_text_edits reads the edits,
 * finds the root value and gives the edits, sorted by path, to Patcher. Its apply takes a group
 * sharing a path so far and either changes the value reached or passes smaller groups down through
 * walk_array and walk_object, which find children with TextItems. The steps share out_ and
 * copied_: out_ holds the finished form of the text before copied_, so values must be reached in
 * document order. The first fault sets error_ and unwinds as false.
 */
#include "json/text_edits.hpp"

#include <algorithm>
#include <span>
#include <vector>

#include "json/edit_list.hpp"
#include "json/text_items.hpp"

namespace zorv::json {
namespace {

using Edits = std::span<const Edit* const>;

// Answered when the walk over the text itself fails, to tell that from a path the text merely
// lacks.
constexpr std::string_view kept_text_fault = "the kept text is not valid JSON";

// Writes the edited text in one pass: the kept bytes are copied up to each
// edited value, in document order, and only containers on an edit's path are
// walked.
class Patcher {
  public:
    Patcher(std::string_view text, std::string into) : text_(text), out_(std::move(into)) {
        // Clearing a string keeps its capacity, which is how the caller's buffer gets reused.
        out_.clear();
        out_.reserve(text.size());
    }

    // The edits, sorted by path, share their first `depth` steps, which lead
    // to the value at text[begin, end).
    bool apply(std::size_t begin, std::size_t end, Edits edits, std::size_t depth) {
        const Edit& head = *edits.front();
        // In sorted order a path comes before those it leads into, so the front edit shows whether
        // any ends here. A second edit in the group would then change the same value or something
        // inside it.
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

    // Adds the text behind the last edit and gives the buffer away, so it is called once, after
    // apply has succeeded.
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

    // `at` must not lie before copied_, or the unsigned length would wrap.
    void copy_to(std::size_t at) {
        out_.append(text_, copied_, at - copied_);
        copied_ = at;
    }

    // Replacing the 2 in {"a":1,"b":2} by 30 copies bytes 0 to 10, adds 30 and sets copied_ to 12,
    // leaving the closing brace for take.
    void replace(std::size_t begin, std::size_t end, std::string_view bytes) {
        copy_to(begin);
        out_ += bytes;
        copied_ = end;
    }

    // The edits from `first` whose step at `depth` is the same as its.
    static Edits group_at(Edits edits, std::size_t first, std::size_t depth) {
        // Equal steps must be neighbours, which the sorting by path provides.
        std::size_t last = first + 1;
        while (last < edits.size() && edits[last]->path[depth] == edits[first]->path[depth])
            ++last;
        return edits.subspan(first, last - first);
    }

    bool walk_array(std::size_t open, Edits edits, std::size_t depth) {
        // Looking at the last edit is enough if index steps sort before name steps; walk_object
        // looks at the first by the same order.
        if (edits.back()->path[depth].is_key) return fail("a member name step on an array");
        TextItems items(text_, open);
        TextItem item;
        std::size_t index = 0;
        for (std::size_t first = 0; first < edits.size();) {
            const Edits group = group_at(edits, first, depth);
            const std::size_t wanted = group.front()->path[depth].index;
            bool found = false;
            // The wanted indexes rise from group to group, so one cursor serves them all. For 0
            // and then 2, the first group takes one item and the second takes two more.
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
        // One entry for each distinct key, in sorted order, as the binary search below needs.
        std::vector<Edits> groups;
        for (std::size_t first = 0; first < edits.size(); first += groups.back().size())
            groups.push_back(group_at(edits, first, depth));
        std::vector<bool> done(groups.size());
        std::size_t left = groups.size();
        TextItems items(text_, open);
        // The members are walked rather than the edits, since keys sorted by name need not be in
        // document order. The walk stops once every group is applied, leaving later members
        // unread.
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
            kept.push_back(item_bytes(text_, item));
        if (items.failed()) return fail(kept_text_fault);
        // The first test keeps the subtraction from wrapping, and subtracting avoids a sum of from
        // and cut that could overflow. With three elements, from 3 and cut 0 appends, while from 2
        // and cut 2 is refused.
        if (edit.from > kept.size() || edit.cut > kept.size() - edit.from)
            return fail("a splice outside the array");
        copy_to(begin);
        out_ += '[';
        bool first = true;
        // The comma goes before each element but the first, so any of the three runs may be empty.
        // [1, 2, 3] with from 1, cut 1 and items 8 and 9 becomes [1,8,9,3].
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
    auto list = read_edit_list(edits);
    if (!list) return std::unexpected(std::move(list.error()));
    const auto root = root_value(text);
    if (!root) return std::unexpected(std::string(kept_text_fault));
    // Without edits the text is copied as it is, with no check beyond its having a root value.
    if (list->empty()) {
        into.assign(text);
        return into;
    }
    // The sorted edits are pointers, so the list must stay in place until apply is done.
    const auto sorted = sorted_by_path(*list);
    Patcher patcher(text, std::move(into));
    if (!patcher.apply(root->begin, root->end, sorted, 0))
        return std::unexpected(std::move(patcher.error()));
    return patcher.take();
}

}  // namespace zorv::json
