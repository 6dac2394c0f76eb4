#pragma once
// The edits of an edits text (see text_edits.hpp for the form), read into
// steps and spans of the text, for code that applies them to a text or to
// values read from one.
#include <compare>
#include <cstddef>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace zorv::json {

struct EditStep {
    bool is_key = false;
    std::string_view key;  // as written between the quotes
    std::size_t index = 0;

    // Indexes before keys, so the steps of a wrong kind gather at one end.
    std::strong_ordering operator<=>(const EditStep& other) const {
        if (is_key != other.is_key) return is_key <=> other.is_key;
        return is_key ? key.compare(other.key) <=> 0 : index <=> other.index;
    }
    bool operator==(const EditStep& other) const { return (*this <=> other) == 0; }
};

struct Edit {
    std::vector<EditStep> path;
    bool splice = false;
    std::string_view value;  // the new value of a put, as written
    std::size_t from = 0;
    std::size_t cut = 0;
    std::vector<std::string_view> items;  // the new elements of a splice, as written
};

// The edits written in `edits`, whose views point into it. `edits` may come
// from anywhere: it is checked whole with the streaming reader first, and a
// fault, or a path of more than max_depth steps, is an error in short English.
[[nodiscard]] std::expected<std::vector<Edit>, std::string> read_edit_list(std::string_view edits);

// The edits in the order of their paths, step by step: a path comes right
// before the paths that lead on from it.
std::vector<const Edit*> sorted_by_path(const std::vector<Edit>& edits);

}  // namespace zorv::json
