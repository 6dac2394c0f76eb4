#pragma once
#include <cstdint>
#include <expected>
#include <string_view>

#include "json/writer.hpp"
#include "store/store.hpp"

namespace zorv::store {

inline constexpr std::string_view backup_auto_key = "backup.auto";
inline constexpr std::string_view backup_keep_key = "backup.keep";
inline constexpr std::uint32_t DEFAULT_BACKUP_KEEP = 14;

// The two application settings that steer the automatic backup.
struct AutoBackupSettings {
    bool enabled = true;                       // backup.auto
    std::uint32_t keep = DEFAULT_BACKUP_KEEP;  // backup.keep

    bool operator==(const AutoBackupSettings&) const = default;
};

// backup.auto is on when absent or exactly "1", off for any other value.
// backup.keep is an optional "+" and decimal digits up to 4294967295, else
// (and when absent) DEFAULT_BACKUP_KEEP; no range is enforced here.
[[nodiscard]] std::expected<AutoBackupSettings, StoreError> read_backup_settings(Store& store);

// Writes backup.auto ("1" or "0"), then backup.keep in decimal; a failure
// of the first leaves the second unwritten.
[[nodiscard]] std::expected<void, StoreError> write_backup_settings(
    Store& store, const AutoBackupSettings& settings);

// {"auto","keep","dir"}: the settings and the backups folder's display text.
void write_backup_settings_json(json::Writer& writer, const AutoBackupSettings& settings,
                                std::string_view dir);

}  // namespace zorv::store
