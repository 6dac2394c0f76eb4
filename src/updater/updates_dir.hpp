#pragma once
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zorv::updater {

// ~/ZORV/Updates, where update files and their installers are put. Nothing
// is created. The error is that of a home folder that cannot be told.
[[nodiscard]] std::expected<std::filesystem::path, std::string> updates_dir();

// The Windows rule, for that system's backend: the value of SystemDrive
// (C: when it is absent or not UTF-8), unchanged, then \ZORV\Updates.
std::string windows_updates_dir(std::optional<std::string_view> system_drive);

}  // namespace zorv::updater
