/*
 * Decides whether an address belongs to the page and turns it into the path of a file, working on
 * the text of the address alone without touching the disk. A path is returned only after each of
 * its segments has been checked, so callers can tell a refused address from a path by the empty
 * optional.
 */
#include "shell/app_origin.hpp"

#include <algorithm>

namespace zorv::shell {

bool is_app_uri(std::string_view uri) {
    return uri.starts_with(app_start_uri);
}

std::optional<std::string> app_file_path(std::string_view uri) {
    if (!is_app_uri(uri)) return std::nullopt;
    uri.remove_prefix(std::string_view(app_start_uri).size() - 1);  // keep the leading '/'
    // Cut before the segments are checked, so slashes and dots in a query do not count as path.
    // Without a query or fragment the search gives npos and the whole text stays.
    uri = uri.substr(0, uri.find_first_of("?#"));
    if (uri == "/") return std::string("/index.html");
    // Start sits on the slash before a segment and end on the next slash or the end of the text:
    // "/a/b.js" gives "a" and then "b.js".
    for (std::size_t start = 0; start < uri.size();) {
        const auto end = std::min(uri.find('/', start + 1), uri.size());
        const auto segment = uri.substr(start + 1, end - start - 1);
        // An empty segment refuses doubled slashes and also a trailing one, so "/a/" names no
        // file.
        if (segment == ".." || segment == "." || segment.empty()) return std::nullopt;
        start = end;
    }
    return std::string(uri);
}

}  // namespace zorv::shell
