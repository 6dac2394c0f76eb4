/*
 * Reads a file in chunks into one string; an empty file gives an empty string, not nullopt.
 */
#include "devhost/whole_file.hpp"

#include <cstdio>
#include <memory>

namespace zorv::devhost {

std::optional<std::string> read_whole_file(const std::filesystem::path& file) {
    const std::unique_ptr<std::FILE, decltype(&std::fclose)> in(std::fopen(file.c_str(), "rbe"),
                                                                &std::fclose);
    if (!in) return std::nullopt;
    std::string bytes;
    char chunk[64 * 1024];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, in.get())) > 0)
        bytes.append(chunk, got);
    // fread answers 0 both at the end and on an error; without this check, a file read in part
    // would pass as whole.
    if (std::ferror(in.get())) return std::nullopt;
    return bytes;
}

}  // namespace zorv::devhost
