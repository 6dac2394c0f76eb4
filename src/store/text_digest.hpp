#pragma once
#include <bit>
#include <cstdint>
#include <functional>
#include <string_view>

namespace zorv::store {

// A digest of a project row's text, kept beside its load form so that the
// mark holds only for the bytes it was set with: a text changed past the
// program (by hand in SQLite, or by a statement that left the mark alone)
// loads the full way. Fast rather than strong, a fifth of the time of
// reading the text: the standard library's hash, which another library
// version may compute otherwise; marks then lapse, which costs only time.
inline std::int64_t text_digest(std::string_view text) {
    return std::bit_cast<std::int64_t>(
        static_cast<std::uint64_t>(std::hash<std::string_view>{}(text)));
}

}  // namespace zorv::store
