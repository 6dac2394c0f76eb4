#pragma once
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "json/writer.hpp"
#include "store/backup_names.hpp"

namespace zorv::store {

// One backup of the folder as the backup screen lists it.
struct BackupEntry {
    std::string file;            // the name alone, ill-formed UTF-8 replaced
    std::uint64_t size = 0;      // bytes, as the listing reports them
    std::uint64_t modified = 0;  // whole seconds since 1970 (0 before it)
    BackupKind kind = BackupKind::manual;

    bool operator==(const BackupEntry&) const = default;
};

// {"file","size","modified","kind"}
void write_backup_entry(json::Writer& writer, const BackupEntry& entry);

// Every entry of the folder whose name ends in ".db" (any letter case),
// newest first, entries of the same time in listing order. A folder that
// cannot be listed has none.
std::vector<BackupEntry> list_backup_entries(const std::filesystem::path& folder);

// Whether a backup's name in the folder (one ending in ".db") begins with
// `prefix`; false when the folder cannot be listed.
bool has_auto_backup_for_day(const std::filesystem::path& folder, std::string_view prefix);

// Leaves `keep` automatic backups in the folder, `newest` (the one just
// made) among them: the others, oldest name first, are deleted while more
// remain. Only regular files with an automatic backup's name ending in
// ".db" are counted or deleted, and `newest` never is, so a keep of 0
// behaves as 1. A deletion that fails is passed over. The error is the
// system's text when the folder cannot be listed.
[[nodiscard]] std::expected<void, std::string> prune_auto_backups(
    const std::filesystem::path& folder, std::uint32_t keep, const std::filesystem::path& newest);

}  // namespace zorv::store
