#pragma once
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "store/store_error.hpp"

namespace zorv::store {

// A path as the user sees it in replies and audit rows: its bytes as UTF-8,
// each ill-formed part replaced by U+FFFD.
std::string path_display_text(const std::filesystem::path& path);

// An SQLite URI that names exactly the file `path` (made absolute), with
// `query` ("mode=ro&immutable=1", say) as its parameters. Every byte of the
// path outside the unreserved characters and "/" is percent-encoded, so a
// name like "file:x.db?mode=memory" stays a plain file name. Open it with
// SQLITE_OPEN_URI. A path holding a NUL byte is refused: SQLite, like the
// system, would read only the part before it.
[[nodiscard]] std::expected<std::string, StoreError> sqlite_file_uri(
    const std::filesystem::path& path, std::string_view query);

}  // namespace zorv::store
