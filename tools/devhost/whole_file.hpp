#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace zorv::devhost {

// The bytes of a file, or nullopt when it cannot be read.
std::optional<std::string> read_whole_file(const std::filesystem::path& file);

}  // namespace zorv::devhost
