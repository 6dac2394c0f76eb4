#include "shell/file_names.hpp"

#include <algorithm>

namespace zorv::shell {

std::string sanitize_file_name(std::string_view name) {
    // All nine are ASCII, so no byte of a multi-byte character can match.
    constexpr std::string_view unfit = "\\/:*?\"<>|";
    std::string out(name);
    std::replace_if(
        out.begin(), out.end(), [&](char c) { return unfit.find(c) != unfit.npos; }, ' ');
    return out;
}

std::filesystem::path with_default_extension(const std::filesystem::path& path,
                                             std::string_view extension) {
    if (path.filename().has_extension()) return path;
    auto named = path;
    named += ".";
    named += extension;
    return named;
}

std::string extension_pattern(std::string_view extension) {
    std::string pattern = "*.";
    for (const char c : extension) {
        // Setting bit 5 lowers an ASCII letter and makes nothing else one.
        const char lower = static_cast<char>(c | 0x20);
        if (lower < 'a' || lower > 'z') {
            pattern += c;
            continue;
        }
        pattern += '[';
        pattern += lower;
        pattern += static_cast<char>(lower - 0x20);
        pattern += ']';
    }
    return pattern;
}

}  // namespace zorv::shell
