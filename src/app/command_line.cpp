/*
 * Finds the project document and the CAD folder in a command line and makes relative document
 * names absolute. names_a_document is the shared test, so with_absolute_documents rewrites just
 * the names that find_project_file_arg would consider. Both loops start at index 1, past the
 * program's own path.
 */
#include "app/command_line.hpp"

#include <algorithm>
#include <system_error>

#include "text/utf8.hpp"

namespace zorv::app {
namespace {

bool names_a_document(const std::string& arg) {
    return text::ascii_lower(arg).ends_with(".zvproj");
}

}  // namespace

std::optional<std::string> find_project_file_arg(const std::vector<std::string>& args) {
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (!names_a_document(args[i]) || !text::is_valid_utf8(args[i])) continue;
        // With an error_code, a path that cannot be examined counts as no regular file instead of
        // throwing, and the search moves on to the next argument.
        std::error_code error;
        if (std::filesystem::is_regular_file(args[i], error)) return args[i];
    }
    return std::nullopt;
}

std::optional<std::string> find_cad_send_arg(const std::vector<std::string>& args) {
    const auto flag = std::find(args.begin(), args.end(), "--cad-send");
    if (flag == args.end() || flag + 1 == args.end()) return std::nullopt;
    std::string_view folder = *(flag + 1);
    while (folder.starts_with('"'))
        folder.remove_prefix(1);
    while (folder.ends_with('"'))
        folder.remove_suffix(1);
    // An argument made of quotes alone, such as "", ends up here as empty.
    if (folder.empty()) return std::nullopt;
    return std::string(folder);
}

std::string absolute_against(const std::filesystem::path& folder, const std::string& path) {
    if (std::filesystem::path(path).is_absolute()) return path;
    std::error_code error;
    // error can only be set by current_path, so an absolute folder never takes the early return
    // below.
    auto base = folder.is_absolute() ? folder : std::filesystem::current_path(error) / folder;
    if (error) return path;  // the program's own folder is gone: nothing to resolve against
    return (base / path).string();
}

std::vector<std::string> with_absolute_documents(std::vector<std::string> args,
                                                 const std::filesystem::path& folder) {
    for (std::size_t i = 1; i < args.size(); ++i)
        if (names_a_document(args[i])) args[i] = absolute_against(folder, args[i]);
    return args;
}

}  // namespace zorv::app
