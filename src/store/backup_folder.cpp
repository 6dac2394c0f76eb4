/*
 * Walks a backup folder to list its backups, to look for one by name prefix, or to thin out the
 * automatic ones. Each of these goes through for_each_entry, which hands a callback the entry and
 * its display name, and picks out backups by name with the tests from backup_names. Listing and
 * looking treat an unreadable folder as empty, while pruning reports it and deletes nothing.
 */
#include "store/backup_folder.hpp"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "json/write_values.hpp"
#include "store/backup_paths.hpp"
#include "store/clock.hpp"

namespace zorv::store {

// A backup's kind is written as its text.
static void write(json::Writer& writer, BackupKind kind) {
    writer.string(backup_kind_text(kind));
}

}  // namespace zorv::store

namespace zorv::json {

template <>
struct Keys<store::BackupEntry> {
    static constexpr auto fields = std::tuple{
        field("file", &store::BackupEntry::file), field("size", &store::BackupEntry::size),
        field("modified", &store::BackupEntry::modified), field("kind", &store::BackupEntry::kind)};
};

}  // namespace zorv::json

namespace zorv::store {
namespace {

// Calls fn(entry, name) for each entry of the folder that can be read, with
// its name as text. The error is the system's when the folder cannot be listed.
template <class Fn>
[[nodiscard]] std::expected<void, std::string> for_each_entry(const std::filesystem::path& folder,
                                                              Fn fn) {
    // The error_code forms turn a folder that cannot be opened into a returned text instead of an
    // exception.
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    if (error) return std::unexpected(error.message());
    for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
        if (error) break;
        // A callback that returns false ends the walk early, and that still counts as success.
        if (!fn(*it, path_display_text(it->path().filename()))) break;
    }
    return {};
}

// The file clock may have another epoch and tick than the system clock, so the time is converted
// to system time and then cast to that clock's own duration. An unreadable time gives 0, which
// sorts the entry behind all dated ones.
std::uint64_t modified_seconds(const std::filesystem::directory_entry& entry) {
    std::error_code error;
    const auto time = entry.last_write_time(error);
    if (error) return 0;
    const auto system = std::chrono::file_clock::to_sys(time);
    return static_cast<std::uint64_t>(
        unix_seconds(std::chrono::time_point_cast<std::chrono::system_clock::duration>(system)));
}

}  // namespace

void write_backup_entry(json::Writer& writer, const BackupEntry& entry) {
    json::write(writer, entry);
}

std::vector<BackupEntry> list_backup_entries(const std::filesystem::path& folder) {
    std::vector<BackupEntry> entries;
    (void)for_each_entry(
        folder, [&](const std::filesystem::directory_entry& entry, std::string name) {
            if (!has_db_ending(name)) return true;
            std::error_code error;
            // A directory named like a backup is listed with size 0, as file_size has no portable
            // meaning for it.
            const std::uint64_t size = entry.is_directory(error) ? 0 : entry.file_size(error);
            // The kind is worked out before the braces below, which are evaluated left to right
            // and move `name` away first.
            const BackupKind kind = backup_kind(name);
            entries.push_back({std::move(name), error ? 0 : size, modified_seconds(entry), kind});
            return true;
        });
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.modified > b.modified; });
    return entries;
}

bool has_auto_backup_for_day(const std::filesystem::path& folder, std::string_view prefix) {
    bool found = false;
    (void)for_each_entry(folder,
                         [&](const std::filesystem::directory_entry&, const std::string& name) {
                             // Each entry overwrites `found`, so the walk must stop at the first
                             // match or a later name would undo it.
                             found = name.starts_with(prefix) && has_db_ending(name);
                             return !found;
                         });
    return found;
}

std::expected<void, std::string> prune_auto_backups(const std::filesystem::path& folder,
                                                    std::uint32_t keep,
                                                    const std::filesystem::path& newest) {
    std::vector<std::filesystem::path> older;
    auto listed = for_each_entry(
        folder, [&](const std::filesystem::directory_entry& entry, const std::string& name) {
            std::error_code error;
            // symlink_status does not follow links, so a link is neither counted nor deleted.
            // `newest` is matched by file name alone, so its folder may be spelled differently
            // from `folder`.
            if (is_auto_backup_name(name) && name.ends_with(".db") &&
                entry.symlink_status(error).type() == std::filesystem::file_type::regular &&
                entry.path().filename() != newest.filename())
                older.push_back(entry.path());
            return true;
        });
    if (!listed) return listed;
    // All paths share the folder part, so this orders by name, and day stamps put the oldest
    // first. "." sorts before "_", so ZORV_auto_2024-05-01.db goes ahead of its later sibling
    // ZORV_auto_2024-05-01_2.db.
    std::sort(older.begin(), older.end(),
              [](const auto& a, const auto& b) { return a.native() < b.native(); });
    // `newest` takes one place. With keep 7 and 9 older files, 6 may stay and the first 3 are
    // deleted. Both conditions keep the unsigned subtractions from wrapping below zero.
    const std::size_t kept_older = keep > 0 ? keep - 1 : 0;
    const std::size_t surplus = older.size() > kept_older ? older.size() - kept_older : 0;
    for (std::size_t i = 0; i < surplus; ++i) {
        std::error_code ignored;
        std::filesystem::remove(older[i], ignored);
    }
    return {};
}

}  // namespace zorv::store
