#pragma once
// Writing plain values, lists and object members, for the writers of result
// records. A record type's own `write(json::Writer&, const Record&)` lives in
// the record's namespace, where these templates find it.
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "json/writer.hpp"

namespace zorv::json {

inline void write(Writer& w, double value) { w.number(value); }
inline void write(Writer& w, const std::optional<double>& value) { w.optional_number(value); }
inline void write(Writer& w, std::string_view text) { w.string(text); }

// Long lists (a big project's element results) may be written in slices side
// by side (Writer::defer_long_lists): the text is the same either way.
inline constexpr std::size_t slice_length = 64;

template <class T>
void write(Writer& w, const std::vector<T>& list) {
    w.begin_array();
    if (list.size() < 2 * slice_length || !w.defers_long_lists()) {
        for (const auto& item : list) write(w, item);
    } else {
        for (std::size_t first = 0; first < list.size(); first += slice_length) {
            const std::size_t end = std::min(list.size(), first + slice_length);
            w.defer_elements([&list, first, end](Writer& part) {
                for (std::size_t i = first; i < end; ++i) write(part, list[i]);
            });
        }
    }
    w.end_array();
}

template <class T, std::size_t N>
void write(Writer& w, const std::array<T, N>& values) {
    w.begin_array();
    for (const auto& value : values) write(w, value);
    w.end_array();
}

template <class T>
void member(Writer& w, std::string_view key, const T& value) {
    w.key(key);
    write(w, value);
}

}  // namespace zorv::json
