#pragma once
// Writing plain values, lists and object members, for the writers of result
// records. A record type's own `write(json::Writer&, const Record&)` lives in
// the record's namespace, where these templates find it.
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/writer.hpp"
#include "parallel/for_each_index.hpp"

namespace zorv::json {

inline void write(Writer& w, double value) { w.number(value); }
inline void write(Writer& w, const std::optional<double>& value) { w.optional_number(value); }
inline void write(Writer& w, std::string_view text) { w.string(text); }

// Long lists (a big project's element results) are written in slices side
// by side, then joined in order: the text is the same either way.
inline constexpr std::size_t slice_length = 64;

template <class T>
void write(Writer& w, const std::vector<T>& list) {
    if (list.size() < 2 * slice_length || w.layout() != Layout::compact) {
        w.begin_array();
        for (const auto& item : list) write(w, item);
        w.end_array();
        return;
    }
    std::vector<std::string> slices((list.size() + slice_length - 1) / slice_length);
    parallel::for_each_index(slices.size(), [&](std::size_t s) {
        Writer part;
        part.begin_array();
        const std::size_t end = std::min(list.size(), (s + 1) * slice_length);
        for (std::size_t i = s * slice_length; i < end; ++i) write(part, list[i]);
        part.end_array();
        slices[s] = part.take();
    });
    w.begin_array();
    for (const auto& slice : slices) w.elements_from(std::string_view(slice).substr(1, slice.size() - 2));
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
