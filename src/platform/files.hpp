#pragma once
#include <expected>
#include <filesystem>
#include <string>

namespace zorv::platform {

// The whole content of a file, or the system's message.
std::expected<std::string, std::string> read_file(const std::filesystem::path& path);

}  // namespace zorv::platform
