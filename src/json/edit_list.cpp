/*
 * Reads an edits text into a list of puts and splices. The whole text is first checked to be JSON,
 * and the parsers after that rely on it: they walk items without looking for syntax faults and
 * test only the shape of each edit. The first malformed edit ends the reading with its error, and
 * no partial list is returned. Keys, values and items are views, so the text must outlive the
 * edits.
 */
#include "json/edit_list.hpp"

#include <algorithm>
#include <optional>

#include "json/text_items.hpp"
#include "json/text_reader.hpp"

namespace zorv::json {
namespace {

constexpr std::string_view edit_shape =
    "malformed edit: expected [path, value] or [path, from, cut, items]";

// An index as JSON writes one: digits alone, within what a text can hold.
std::optional<std::size_t> read_index(std::string_view written) {
    // Fifteen digits stay below 10^15, so the sum cannot overflow a 64-bit size. A sign, a
    // fraction or an exponent fails the digit test below.
    if (written.empty() || written.size() > 15) return std::nullopt;
    std::size_t value = 0;
    for (const char c : written) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    return value;
}

// The parsers below take text already checked to be JSON; they check shapes.
std::expected<std::vector<EditStep>, std::string> read_path(std::string_view edits,
                                                            const TextItem& path) {
    if (edits[path.begin] != '[') return std::unexpected(std::string(edit_shape));
    std::vector<EditStep> steps;
    TextItems items(edits, path.begin);
    for (TextItem item; items.next(item);) {
        // Tested before a step is added, so a path of exactly max_depth steps still passes.
        if (steps.size() == static_cast<std::size_t>(max_depth))
            return std::unexpected("malformed path: more than " + std::to_string(max_depth) +
                                   " steps");
        const std::string_view written = item_bytes(edits, item);
        if (written.front() == '"') {
            // Only the quotes are cut off. Escapes stay as written, so the same key spelled with
            // an escape and without one compares as different.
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
    // One slot more than the longest form: a fifth item makes count 5, which the shape test
    // refuses, and reading stops there however long the edit is.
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
        // Two parts make a put: splice stays false, and from, cut and items keep their defaults.
        edit.value = item_bytes(edits, parts[1]);
        return edit;
    }
    edit.splice = true;
    const auto from = read_index(item_bytes(edits, parts[1]));
    const auto cut = read_index(item_bytes(edits, parts[2]));
    if (!from || !cut || edits[parts[3].begin] != '[')
        return std::unexpected("malformed splice: from and cut must be indexes, items an array");
    edit.from = *from;
    edit.cut = *cut;
    TextItems elements(edits, parts[3].begin);
    for (TextItem element; elements.next(element);)
        edit.items.push_back(item_bytes(edits, element));
    return edit;
}

}  // namespace

std::expected<std::vector<Edit>, std::string> read_edit_list(std::string_view edits) {
    TextReader check(edits);
    if (!check.skip_value() || !check.finish())
        return std::unexpected("malformed edits: " + check.take_error().text());
    // The check above has passed, so there is a root value to dereference.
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

// The pointers lead into `edits`, which must stay alive and unchanged while they are used. Edits
// with equal paths may come out in either order, as the sort is not stable.
std::vector<const Edit*> sorted_by_path(const std::vector<Edit>& edits) {
    std::vector<const Edit*> sorted;
    sorted.reserve(edits.size());
    for (const Edit& edit : edits)
        sorted.push_back(&edit);
    std::ranges::sort(sorted, [](const Edit* a, const Edit* b) {
        return std::ranges::lexicographical_compare(a->path, b->path);
    });
    return sorted;
}

}  // namespace zorv::json
