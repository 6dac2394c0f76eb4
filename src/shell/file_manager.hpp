#pragma once
#include <expected>
#include <filesystem>
#include <string>

namespace zorv::shell {

// Shows a folder, or opens a file with its usual program, through xdg-open.
// The error is the system's text when xdg-open cannot be started; what it
// makes of a path that does not exist is its own affair.
[[nodiscard]] std::expected<void, std::string> open_in_file_manager(
    const std::filesystem::path& path);

}  // namespace zorv::shell
