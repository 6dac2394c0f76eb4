/*
 * Looks page files up in the resource bundle linked into the program and pairs each file's bytes
 * with a content type chosen by the ending of its path. A path the bundle does not hold gives
 * nullopt.
 */
#include "shell/page_files.hpp"

#include <gio/gio.h>

#include <array>
#include <utility>

// Made at build time from ui/dist by glib-compile-resources.
extern "C" GResource* zorv_ui_get_resource(void);

namespace zorv::shell {

std::optional<PageFile> embedded_page_file(std::string_view path) {
    // The path must bring its own leading slash: "/index.html" becomes "/app/zorv/ui/index.html".
    const std::string name = "/app/zorv/ui" + std::string(path);
    GBytes* bytes = g_resource_lookup_data(zorv_ui_get_resource(), name.c_str(),
                                           G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
    if (bytes == nullptr) return std::nullopt;
    return PageFile{GBytesPtr(bytes), content_type_for(path)};
}

std::string content_type_for(std::string_view path) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 11> types{{
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".ico", "image/x-icon"},
        {".woff2", "font/woff2"},
        {".woff", "font/woff"},
        {".ttf", "font/ttf"},
        {".txt", "text/plain; charset=utf-8"},
    }};
    // The match is case-sensitive and order does not matter: "a.woff2" does not end with ".woff".
    for (const auto& [extension, type] : types)
        if (path.ends_with(extension)) return std::string(type);
    return "application/octet-stream";
}

}  // namespace zorv::shell
