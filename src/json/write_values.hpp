#pragma once
// Writing plain values, lists and records with key tables, for the writers of
// result records. A value kind of a record's own (an enum written as its
// name) has its `write(json::Writer&, Kind)` in the record's namespace, where
// these templates find it.
#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "json/key_table.hpp"
#include "json/writer.hpp"

namespace zorv::json {

inline void write(Writer& w, double value) {
    w.number(value);
}
inline void write(Writer& w, const std::optional<double>& value) {
    w.optional_number(value);
}
inline void write(Writer& w, std::string_view text) {
    w.string(text);
}
inline void write(Writer& w, bool value) {
    w.boolean(value);
}
template <std::unsigned_integral U>
requires(!std::same_as<U, bool>) void write(Writer& w, U value) {
    w.unsigned_integer(value);
}
template <std::signed_integral I>
void write(Writer& w, I value) {
    w.integer(value);
}
// Absent is null.
template <class T>
void write(Writer& w, const std::optional<T>& value);
template <class T>
void write(Writer& w, const std::vector<T>& list);
template <class T, std::size_t N>
void write(Writer& w, const std::array<T, N>& values);
template <Keyed R>
void write(Writer& w, const R& record);

template <class T>
void write(Writer& w, const std::optional<T>& value) {
    if (value) {
        write(w, *value);
    } else {
        w.null();
    }
}

// Long lists (a big project's element results) may be written in slices side
// by side (Writer::defer_long_lists): the text is the same either way.
inline constexpr std::size_t slice_length = 64;

template <class T>
void write(Writer& w, const std::vector<T>& list) {
    if constexpr (std::is_same_v<T, double>) {
        if (list.size() < 2 * slice_length) return w.numbers(list);
    }
    w.begin_array();
    if (list.size() < 2 * slice_length || !w.defers_long_lists()) {
        for (const auto& item : list)
            write(w, item);
    } else {
        for (std::size_t first = 0; first < list.size(); first += slice_length) {
            const std::size_t end = std::min(list.size(), first + slice_length);
            w.defer_elements([&list, first, end](Writer& part) {
                for (std::size_t i = first; i < end; ++i)
                    write(part, list[i]);
            });
        }
    }
    w.end_array();
}

template <class T, std::size_t N>
void write(Writer& w, const std::array<T, N>& values) {
    if constexpr (std::is_same_v<T, double>) return w.numbers(values);
    w.begin_array();
    for (const auto& value : values)
        write(w, value);
    w.end_array();
}

template <Keyed R>
void write(Writer& w, const R& record) {
    w.begin_object();
    write_members(w, record, Keys<R>::fields,
                  [](Writer& out, const auto& value) { write(out, value); });
    w.end_object();
}

}  // namespace zorv::json
