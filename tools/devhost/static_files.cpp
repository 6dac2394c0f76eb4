/*
 * Maps a URL path to a file below one root folder and answers with its bytes, a content type and
 * the content policy. StaticFiles::open makes the root canonical first, because
 * resolve_static_path compares it part by part with the canonical path of the file asked for. Each
 * get reads the file anew, so a rebuilt front-end shows without a restart.
 */
#include "devhost/static_files.hpp"

#include <system_error>

#include "devhost/whole_file.hpp"

namespace zorv::devhost {

namespace {

constexpr std::string_view content_policy =
    "default-src 'self'; img-src 'self' data:; style-src 'self' 'unsafe-inline'; font-src 'self' "
    "data:";

// Refusing an empty segment turns down "//" and a trailing slash; refusing a leading dot turns
// down "..". A '%' is not plain either, so percent-encoded names find nothing.
bool is_plain_segment(std::string_view segment) {
    if (segment.empty() || segment.front() == '.') return false;
    for (char c : segment) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

std::string_view content_type_of(const std::filesystem::path& file) {
    // The comparison is by exact case: "a.PNG" goes out as application/octet-stream.
    const auto extension = file.extension().string();
    if (extension == ".html") return "text/html; charset=utf-8";
    if (extension == ".js") return "text/javascript; charset=utf-8";
    if (extension == ".css") return "text/css; charset=utf-8";
    if (extension == ".json") return "application/json";
    if (extension == ".svg") return "image/svg+xml";
    if (extension == ".png") return "image/png";
    if (extension == ".ico") return "image/x-icon";
    if (extension == ".woff2") return "font/woff2";
    if (extension == ".woff") return "font/woff";
    return "application/octet-stream";
}

// Compares whole path parts, not text: /srv/ui-old/a is not inside /srv/ui, though the text begins
// alike. The root itself does not count as inside.
bool is_inside(const std::filesystem::path& file, const std::filesystem::path& root) {
    auto file_part = file.begin();
    for (auto root_part = root.begin(); root_part != root.end(); ++root_part, ++file_part)
        if (file_part == file.end() || *file_part != *root_part) return false;
    return file_part != file.end();
}

}  // namespace

std::optional<std::filesystem::path> resolve_static_path(const std::filesystem::path& root,
                                                         std::string_view url_path) {
    if (url_path.empty() || url_path.front() != '/') return std::nullopt;
    url_path.remove_prefix(1);
    if (url_path.empty()) url_path = "index.html";
    std::filesystem::path file = root;
    while (true) {
        // For "assets/app.js" the first turn adds "assets" and the second "app.js"; with no slash
        // left, substr takes the whole rest and the loop ends.
        const auto slash = url_path.find('/');
        const auto segment = url_path.substr(0, slash);
        if (!is_plain_segment(segment)) return std::nullopt;
        file /= segment;
        if (slash == std::string_view::npos) break;
        url_path.remove_prefix(slash + 1);
    }
    std::error_code error;
    // Resolves links and fails on a missing file, so the check below judges where the file really
    // lies.
    const auto real = std::filesystem::canonical(file, error);
    if (error || !is_inside(real, root) || !std::filesystem::is_regular_file(real, error))
        return std::nullopt;
    return real;
}

std::expected<StaticFiles, std::string> StaticFiles::open(const std::filesystem::path& root) {
    std::error_code error;
    auto canonical_root = std::filesystem::canonical(root, error);
    if (error || !std::filesystem::is_regular_file(canonical_root / "index.html", error))
        return std::unexpected("no built front-end (index.html) in " + root.string() +
                               "; run `npm run build` in ui/");
    return StaticFiles(std::move(canonical_root));
}

Response StaticFiles::get(std::string_view url_path) const {
    // Stays the answer for a path that resolves to nothing; the policy is added after the branches
    // so that the 404 and 500 answers carry it too.
    Response response = text_response(404, "not found");
    if (const auto file = resolve_static_path(root_, url_path)) {
        if (auto body = read_whole_file(*file))
            response = Response{200, std::string(content_type_of(*file)), {}, std::move(*body)};
        else
            response = text_response(500, "the file cannot be read");
    }
    response.fields.emplace_back("Content-Security-Policy", std::string(content_policy));
    return response;
}

}  // namespace zorv::devhost
