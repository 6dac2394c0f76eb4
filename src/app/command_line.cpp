#include "app/command_line.hpp"

#include <algorithm>
#include <filesystem>

#include "text/utf8.hpp"

namespace zorv::app {

std::optional<std::string> find_project_file_arg(const std::vector<std::string>& args) {
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (!text::ascii_lower(args[i]).ends_with(".zvproj")) continue;
        std::error_code error;
        if (std::filesystem::is_regular_file(args[i], error)) return args[i];
    }
    return std::nullopt;
}

std::optional<std::string> find_cad_send_arg(const std::vector<std::string>& args) {
    const auto flag = std::find(args.begin(), args.end(), "--cad-send");
    if (flag == args.end() || flag + 1 == args.end()) return std::nullopt;
    std::string_view folder = *(flag + 1);
    while (folder.starts_with('"')) folder.remove_prefix(1);
    while (folder.ends_with('"')) folder.remove_suffix(1);
    if (folder.empty()) return std::nullopt;
    return std::string(folder);
}

}  // namespace zorv::app
