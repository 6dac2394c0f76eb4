/*
 * Works out where the update folder lies by joining fixed names to a base folder or a drive.
 */
#include "updater/updates_dir.hpp"

#include "platform/folders.hpp"
#include "text/utf8.hpp"

namespace zorv::updater {

std::expected<std::filesystem::path, std::string> updates_dir() {
    auto zorv = platform::zorv_dir();
    if (!zorv) return std::unexpected(std::move(zorv.error()));
    return *zorv / "Updates";
}

std::string windows_updates_dir(std::optional<std::string_view> system_drive) {
    // A value of D: gives D:\ZORV\Updates.
    const std::string_view drive =
        system_drive && text::is_valid_utf8(*system_drive) ? *system_drive : "C:";
    return std::string(drive) + "\\ZORV\\Updates";
}

}  // namespace zorv::updater
