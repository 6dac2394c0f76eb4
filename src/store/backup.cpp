/*
 * Makes, checks and restores copies of the store's database file. backup_to copies the live
 * database into a temporary file beside the target, verifies it and only then moves it into place.
 * restore_from verifies the backup first, copies it over the live file and then migrates the
 * result through the store's own connection. Both ask SQLite for the live file's path and refuse
 * to use that file or its side files as the backup.
 */
#include "store/backup.hpp"

#include <string_view>
#include <system_error>

#include "json/number_form.hpp"
#include "platform/files.hpp"
#include "store/backup_copy.hpp"
#include "store/backup_names.hpp"
#include "store/backup_paths.hpp"

namespace zorv::store {
namespace {

// How a backup file is read: as it stands, with nothing written to it or
// created beside it (no journal recovery, no -wal or -shm).
constexpr std::string_view read_as_is = "mode=ro&immutable=1";

// The first schema version with the accounts tables.
constexpr std::int64_t accounts_version = 3;

// Reads the first column of the first row; a query that gives no row counts as 0, not as an error.
[[nodiscard]] std::expected<std::int64_t, StoreError> scalar(Db& db, std::string_view sql) {
    auto statement = db.prepare(sql);
    if (!statement) return std::unexpected(std::move(statement.error()));
    auto row = statement->step();
    if (!row) return std::unexpected(std::move(row.error()));
    return *row ? statement->column_int64(0) : 0;
}

// The file of the open database, as SQLite resolved it when it opened it.
[[nodiscard]] std::expected<std::filesystem::path, StoreError> live_database_path(Store& store) {
    // Each row holds a sequence number, a name and a file, hence columns 1 and 2. The file is
    // empty for an in-memory or temporary database, which ends in the error below.
    auto statement = store.db().prepare("PRAGMA database_list");
    if (!statement) return std::unexpected(std::move(statement.error()));
    for (;;) {
        auto row = statement->step();
        if (!row) return std::unexpected(std::move(row.error()));
        if (!*row) break;
        if (statement->column_text(1) == "main") {
            std::string file = statement->column_text(2);
            if (file.empty()) break;
            return std::filesystem::path(std::move(file));
        }
    }
    return std::unexpected(StoreError::sqlite("the open database has no file"));
}

bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    if (std::filesystem::equivalent(a, b, error)) return true;
    // Files that do not exist (yet) are compared by their resolved names.
    const auto resolved_a = std::filesystem::weakly_canonical(a, error);
    // weakly_canonical clears whatever error equivalent() left when it succeeds, so this tests the
    // resolving alone.
    if (error) return false;
    const auto resolved_b = std::filesystem::weakly_canonical(b, error);
    return !error && resolved_a == resolved_b;
}

[[nodiscard]] std::expected<void, StoreError> refuse_live_file(const std::filesystem::path& live,
                                                               const std::filesystem::path& path) {
    // The side files belong to the live database's state, so writing a backup over one would do
    // harm just as writing over the main file would.
    bool live_file = same_file(path, live);
    for (const auto suffix : sqlite_side_file_suffixes)
        live_file = live_file || same_file(path, side_file_path(live, suffix));
    if (live_file)
        return std::unexpected(StoreError::other(
            "هذا ملف قاعدة البيانات التي يعمل عليها البرنامج: " + path_display_text(path)));
    return {};
}

// Fills the created file from the open database and leaves it one file in
// rollback-journal mode. The source is a read-only connection of its own on
// the live file: it sees what the store's connection has committed.
[[nodiscard]] std::expected<void, StoreError> write_copy(const std::filesystem::path& live,
                                                         const std::string& target_uri) {
    auto live_uri = sqlite_file_uri(live, "mode=ro");
    if (!live_uri) return std::unexpected(std::move(live_uri.error()));
    auto from = CopyEnd::open(*live_uri, OpenMode::read_only);
    if (!from) return std::unexpected(std::move(from.error()));
    auto to = CopyEnd::open(target_uri, OpenMode::read_write);
    if (!to) return std::unexpected(std::move(to.error()));
    if (auto copied = copy_database(*from, *to, {BACKUP_PAGES_PER_STEP, std::nullopt}); !copied)
        return copied;
    // The copy of a database in WAL mode is in WAL mode too. Switching to DELETE leaves everything
    // in the one file, which matters because that file alone is moved to the target.
    return to->execute("PRAGMA journal_mode=DELETE;");
}

}  // namespace

StoreError not_a_backup_error() {
    return StoreError::other("هذا الملف ليس نسخة احتياطية من ZORV");
}

std::expected<void, StoreError> refuse_live_database(Store& store,
                                                     const std::filesystem::path& path) {
    auto live = live_database_path(store);
    if (!live) return std::unexpected(std::move(live.error()));
    return refuse_live_file(*live, path);
}

std::expected<BackupInfo, StoreError> backup_to(Store& store, const std::filesystem::path& path,
                                                ExistingTarget existing) {
    // Refused first, before anything is created under the part of the name
    // in front of the NUL.
    if (path.native().find('\0') != std::string::npos)
        return std::unexpected(StoreError::sqlite("file name contains a NUL character"));
    auto live = live_database_path(store);
    if (!live) return std::unexpected(std::move(live.error()));
    // Comes before the test for an existing target, so the live file is refused even when the
    // caller allows replacing.
    if (auto refused = refuse_live_file(*live, path); !refused)
        return std::unexpected(std::move(refused.error()));
    std::error_code error;
    // symlink_status does not follow links, so a dangling link counts as an existing target.
    // Failing here spares a copy that could not be kept; `existing` goes to move_to as well.
    if (existing == ExistingTarget::refuse &&
        std::filesystem::exists(std::filesystem::symlink_status(path, error)))
        return std::unexpected(target_exists_error(path));
    // A bare file name has no parent path and needs no directory made.
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) return std::unexpected(StoreError::io(error.message()));
    }
    // Working under another name leaves an existing target untouched until the copy is filled and
    // verified.
    auto file = TemporaryBackupFile::create_beside(path);
    if (!file) return std::unexpected(std::move(file.error()));
    auto file_uri = sqlite_file_uri(file->path(), "mode=rw");
    if (!file_uri) return std::unexpected(std::move(file_uri.error()));
    if (auto written = write_copy(*live, *file_uri); !written)
        return std::unexpected(std::move(written.error()));
    // The copy must pass the same test that restore_from applies. The info returned thus describes
    // the copy, not the live database, which may have changed since.
    auto info = verify_backup(file->path());
    if (!info) return info;
    if (auto moved = file->move_to(path, existing); !moved)
        return std::unexpected(std::move(moved.error()));
    return info;
}

// A file that cannot be opened or checked gets the same answer as one from another program: not a
// backup. Damage found by the check and a version that is too new have texts of their own.
std::expected<BackupInfo, StoreError> verify_backup(const std::filesystem::path& path) {
    // SQLite would wait for ever in open() on a FIFO, and reads whatever a
    // device gives: only a regular file gets that far.
    if (!platform::open_regular_file(path)) return std::unexpected(not_a_backup_error());
    auto uri = sqlite_file_uri(path, read_as_is);
    if (!uri) return std::unexpected(not_a_backup_error());
    std::error_code error;
    const auto log_size = std::filesystem::file_size(side_file_path(path, "-wal"), error);
    // An immutable read ignores the -wal file, so changes still waiting there would be missed
    // without notice. A missing log, which sets `error`, and an empty one both pass.
    if (!error && log_size > 0) return std::unexpected(not_a_backup_error());
    auto db = Db::open(*uri, OpenMode::read_only);
    if (!db) return std::unexpected(not_a_backup_error());

    auto check = db->prepare("PRAGMA integrity_check");
    if (!check) return std::unexpected(not_a_backup_error());
    auto row = check->step();
    if (!row) return std::unexpected(not_a_backup_error());
    // A sound file gives the single row "ok"; otherwise the rows name problems, and the first goes
    // into the message.
    const std::string verdict = *row ? check->column_text(0) : std::string();
    if (verdict != "ok") return std::unexpected(StoreError::other("النسخة تالفة: " + verdict));

    BackupInfo info;
    auto version = scalar(*db, "PRAGMA user_version");
    if (!version) return std::unexpected(std::move(version.error()));
    info.version = *version;
    // user_version is 0 in a SQLite database until something sets it, so a database that was never
    // given a version stops here.
    if (info.version <= 0) return std::unexpected(not_a_backup_error());
    // Older versions pass, since restore_from migrates after copying.
    if (info.version > SCHEMA_VERSION) {
        std::string text = "النسخة من إصدار أحدث من البرنامج (";
        json::append_signed(text, info.version);
        return std::unexpected(StoreError::other(text + ") — حدّث البرنامج أولاً"));
    }
    auto projects = scalar(*db, "SELECT count(*) FROM projects");
    // The count doubles as a test for the table: without `projects` the statement cannot be
    // prepared.
    if (!projects) return std::unexpected(not_a_backup_error());
    info.projects = *projects;
    // Before version 3 the count is not tried. From then on a failed count gives 0 and does not
    // fail the check.
    if (info.version >= accounts_version)
        info.users = scalar(*db, "SELECT count(*) FROM users").value_or(0);
    return info;
}

// The flag in RestoreFailure is false for a failure up to the end of the copy and true for one
// after it, when the restored data is already in the live file.
std::expected<BackupInfo, RestoreFailure> restore_from(Store& store,
                                                       const std::filesystem::path& path) {
    const auto failed = [](StoreError error, bool replaced) {
        return std::unexpected(RestoreFailure{std::move(error), replaced});
    };
    auto live = live_database_path(store);
    if (!live) return failed(std::move(live.error()), false);
    if (auto refused = refuse_live_file(*live, path); !refused)
        return failed(std::move(refused.error()), false);
    // Done before the live file is opened for writing, so a backup that fails the check leaves the
    // live data as it was.
    auto info = verify_backup(path);
    if (!info) return failed(std::move(info.error()), false);
    {
        const auto restore_error = [](const StoreError& error) {
            return StoreError::other("فشل الاسترجاع: " + error.message());
        };
        // Read the same way as in verify_backup, so restoring creates nothing beside the backup
        // either.
        auto source_uri = sqlite_file_uri(path, read_as_is);
        if (!source_uri) return failed(restore_error(source_uri.error()), false);
        auto live_uri = sqlite_file_uri(*live, "mode=rw");
        if (!live_uri) return failed(restore_error(live_uri.error()), false);
        // `from` and `to` are destroyed at the end of this block, before the store's own
        // connection works on the replaced data.
        auto from = CopyEnd::open(*source_uri, OpenMode::read_only);
        if (!from) return failed(restore_error(from.error()), false);
        auto to = CopyEnd::open(*live_uri, OpenMode::read_write);
        if (!to) return failed(restore_error(to.error()), false);
        auto copied = copy_database(*from, *to, {RESTORE_PAGES_PER_STEP, RESTORE_BUSY_RETRIES});
        if (!copied) return failed(restore_error(copied.error()), false);
    }
    // foreign_keys belongs to the connection and is not stored in the file, so the copied data
    // cannot bring it along. It is set before the migration runs.
    if (auto pragma = store.db().execute("PRAGMA foreign_keys=ON;"); !pragma)
        return failed(std::move(pragma.error()), true);
    // An older backup has just put its older schema into the live file, so the migration has to
    // follow the copy.
    if (auto migrated = store.migrate(); !migrated)
        return failed(std::move(migrated.error()), true);
    // Still holds the version and counts found in the backup, from before the migration.
    return *info;
}

}  // namespace zorv::store
