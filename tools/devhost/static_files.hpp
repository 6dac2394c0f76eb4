#pragma once
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "devhost/http_response.hpp"

namespace zorv::devhost {

// The built front-end, served as the program's window serves it: the files
// of one folder under their paths, "/" being index.html, with the program's
// content policy on every answer.
class StaticFiles {
  public:
    // Fails when the folder holds no index.html (the front-end is not built).
    [[nodiscard]] static std::expected<StaticFiles, std::string> open(
        const std::filesystem::path& root);

    Response get(std::string_view url_path) const;

  private:
    explicit StaticFiles(std::filesystem::path canonical_root) : root_(std::move(canonical_root)) {}

    std::filesystem::path root_;
};

// The file a URL path names inside `root` (canonical): plain segments of
// letters, digits, '.', '_' and '-' that do not start with a dot, and only a
// regular file that really lies inside the folder (a link out of it does
// not count). nullopt for anything else.
std::optional<std::filesystem::path> resolve_static_path(const std::filesystem::path& root,
                                                         std::string_view url_path);

}  // namespace zorv::devhost
