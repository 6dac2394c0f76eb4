#include "store/backup_paths.hpp"

#include "text/utf8.hpp"

namespace zorv::store {
namespace {

// Length of the maximal ill-formed part at the start of `bytes` (not empty,
// and not starting with a well-formed sequence): a lead byte with the
// continuation bytes that could still have completed it, else one byte.
std::size_t ill_formed_length(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 1;
    }
    std::size_t k = 1;
    for (; k < length && k < bytes.size(); ++k) {
        const auto byte = static_cast<unsigned char>(bytes[k]);
        if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF)) break;
    }
    return k;
}

bool is_unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

}  // namespace

std::string path_display_text(const std::filesystem::path& path) {
    std::string_view rest = path.native();
    std::string out;
    out.reserve(rest.size());
    while (!rest.empty()) {
        const std::size_t valid = text::valid_utf8_prefix(rest);
        out.append(rest.substr(0, valid));
        rest.remove_prefix(valid);
        if (rest.empty()) break;
        out.append("\xEF\xBF\xBD");
        rest.remove_prefix(ill_formed_length(rest));
    }
    return out;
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
        const auto c = static_cast<unsigned char>(byte);
        if (is_unreserved(c)) {
            uri += byte;
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 0x0F];
        }
    }
    if (!query.empty()) {
        uri += '?';
        uri += query;
    }
    return uri;
}

}  // namespace zorv::store
