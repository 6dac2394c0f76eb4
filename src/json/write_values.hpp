#pragma once
// Writing plain values, lists and object members, for the writers of result
// records. A record type's own `write(json::Writer&, const Record&)` lives in
// the record's namespace, where these templates find it.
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

template <class T>
void write(Writer& w, const std::vector<T>& list) {
    w.begin_array();
    for (const auto& item : list) write(w, item);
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
