#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace zorv::shell {

// A suggested file name made fit for the file system: each of \ / : * ? " < >
// | becomes a space; everything else stays as it is.
std::string sanitize_file_name(std::string_view name);

// The path with ".<extension>" added when the name typed in a save dialog
// has no extension of its own.
std::filesystem::path with_default_extension(const std::filesystem::path& path,
                                             std::string_view extension);

// The dialog filter pattern for an extension, matching it in any case of its
// ASCII letters: "pdf" gives "*.[pP][dD][fF]".
std::string extension_pattern(std::string_view extension);

}  // namespace zorv::shell
