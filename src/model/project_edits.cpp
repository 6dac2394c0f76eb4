#include "model/project_edits.hpp"

#include <algorithm>
#include <iterator>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "json/edit_list.hpp"
#include "model/fields.hpp"
#include "model/project_json.hpp"

namespace zorv::model {
namespace {

using Steps = std::span<const json::EditStep>;

template <class T>
struct IsList : std::false_type {};
template <class U>
struct IsList<std::vector<U>> : std::true_type {};

// The value the reader starts a list element from, and the whole project.
template <class T>
const T& fresh() {
    static const T value{};
    return value;
}

// Reads `written` into a copy of `start` with the reader the whole text is
// read with, so a member the value leaves out keeps what the whole reading
// would have left in it. Read alone, the value starts at depth 0 instead of
// a few levels down; the key tables nest far less deep than the reader's
// limit, and members they lack are skipped without counting depth, so the
// limit is never met one way and not the other.
template <class T>
bool read_alone(std::string_view written, const T& start, T& out) {
    if constexpr (std::is_same_v<T, Project>) {
        auto project = read_clean_project_text(written);
        if (!project) return false;
        out = std::move(*project);
        return true;
    } else {
        T value = start;
        json::TextReader reader(written);
        if (!io::read(reader, value) || !reader.finish()) return false;
        out = std::move(value);
        return true;
    }
}

template <class U>
bool splice(std::vector<U>& list, const json::Edit& edit) {
    if (edit.from > list.size() || edit.cut > list.size() - edit.from) return false;
    std::vector<U> items(edit.items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!read_alone(edit.items[i], fresh<U>(), items[i])) return false;
    // The elements cut and put in pair off first, so the tail moves once.
    const std::size_t paired = std::min(edit.cut, items.size());
    const auto from = list.begin() + static_cast<std::ptrdiff_t>(edit.from);
    std::move(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(paired), from);
    const auto rest = from + static_cast<std::ptrdiff_t>(paired);
    if (edit.cut > paired)
        list.erase(rest, rest + static_cast<std::ptrdiff_t>(edit.cut - paired));
    else
        list.insert(rest,
                    std::make_move_iterator(items.begin() + static_cast<std::ptrdiff_t>(paired)),
                    std::make_move_iterator(items.end()));
    return true;
}

// Applies `edit` at `steps` from `target`, whose reading starts from `start`.
// Steps go through the key tables' members (a key matched by the bytes the
// table writes) and list elements in range; anything else is refused.
template <class T>
bool apply_edit(T& target, const T& start, Steps steps, const json::Edit& edit) {
    if (steps.empty()) {
        if (!edit.splice) return read_alone(edit.value, start, target);
        if constexpr (IsList<T>::value) return splice(target, edit);
        return false;
    }
    const json::EditStep& step = steps.front();
    if constexpr (io::IsRecord<T>) {
        if (!step.is_key) return false;
        const std::size_t index = io::find_key<T>(step.key);
        return index < io::field_count<T> && io::with_field<T>(index, [&](const auto& field) {
                   return apply_edit(target.*field.member, start.*field.member, steps.subspan(1),
                                     edit);
               });
    } else if constexpr (IsList<T>::value) {
        if (step.is_key || step.index >= target.size()) return false;
        return apply_edit(target[step.index], fresh<typename T::value_type>(), steps.subspan(1),
                          edit);
    } else {
        return false;
    }
}

bool leads_into(std::span<const json::EditStep> path, std::span<const json::EditStep> other) {
    return path.size() <= other.size() && std::ranges::equal(path, other.first(path.size()));
}

}  // namespace

bool apply_project_edits(Project& project, std::string_view edits, std::string_view member) {
    const auto list = json::read_edit_list(edits);
    if (!list) return false;
    const auto sorted = json::sorted_by_path(*list);
    // Edits that meet would depend on their order: the text's edits refuse
    // them, and so does this. Sorted, a path comes right before those that
    // lead on from it.
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const auto& path = sorted[i]->path;
        if (path.empty() || !path.front().is_key || path.front().key != member) return false;
        if (i > 0 && leads_into(sorted[i - 1]->path, path)) return false;
    }
    for (const json::Edit* edit : sorted)
        if (!apply_edit(project, fresh<Project>(), Steps(edit->path).subspan(1), *edit))
            return false;
    return true;
}

}  // namespace zorv::model
