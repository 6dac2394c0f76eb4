/*
 * Turns file paths into text for two different readers. path_display_text serves people and may
 * lose bytes, so its result should not be used to open the file again; sqlite_file_uri serves
 * SQLite and keeps every byte, by escaping.
 */
#include "store/backup_paths.hpp"

#include "text/utf8.hpp"

namespace zorv::store {
namespace {

// "/" stays literal so that the URI keeps its path separators.
bool is_unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

}  // namespace

std::string path_display_text(const std::filesystem::path& path) {
    return text::with_replacement_characters(path.native());
}

std::expected<std::string, StoreError> sqlite_file_uri(const std::filesystem::path& path,
                                                       std::string_view query) {
    if (path.native().find('\0') != std::string::npos)
        return std::unexpected(StoreError::sqlite("file name contains a NUL character"));
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path, error);
    if (error) return std::unexpected(StoreError::io(error.message()));
    constexpr char hex[] = "0123456789ABCDEF";
    // An empty authority ("file://" then the path) keeps a path that starts
    // with "//" from being read as a host name.
    std::string uri = "file://";
    for (const char byte : absolute.native()) {
        // A plain char may be negative, which would spoil the table index. Byte 0xD8 gives 13 and
        // 8, so "%D8".
        const auto c = static_cast<unsigned char>(byte);
        if (is_unreserved(c)) {
            uri += byte;
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 0x0F];
        }
    }
    // The query is appended unescaped, so the caller supplies it in URI form. A "?" in the path
    // has already become %3F and cannot start the parameters early.
    if (!query.empty()) {
        uri += '?';
        uri += query;
    }
    return uri;
}

}  // namespace zorv::store
