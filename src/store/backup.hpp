#pragma once
#include <cstdint>
#include <expected>
#include <filesystem>

#include "store/backup_temporary.hpp"
#include "store/store.hpp"

namespace zorv::store {

// What a usable backup holds.
struct BackupInfo {
    std::int64_t version = 0;   // its user_version, 1 to SCHEMA_VERSION
    std::int64_t projects = 0;  // rows of its projects table
    std::int64_t users = 0;     // rows of its users table; 0 below version 3 or when uncountable

    bool operator==(const BackupInfo&) const = default;
};

inline constexpr int BACKUP_PAGES_PER_STEP = 64;
inline constexpr int RESTORE_PAGES_PER_STEP = 100;
// BUSY answers a restore waits out (100 ms each) before it gives up.
inline constexpr int RESTORE_BUSY_RETRIES = 2;

// "هذا الملف ليس نسخة احتياطية من ZORV"
StoreError not_a_backup_error();

// Refuses a path that is the open database's file or one of the files SQLite
// keeps beside it (-wal, -shm, -journal), under any name that leads there.
[[nodiscard]] std::expected<void, StoreError> refuse_live_database(
    Store& store, const std::filesystem::path& path);

// Writes a backup of the open database to `path` and proves it. The copy is
// made under a temporary name beside `path` (with any missing folders above
// it): filled by SQLite's online backup, switched to a rollback journal so
// that it is one self-contained file, verified, synced, and only then moved
// to `path`, so that name never holds a partial file, whenever the program
// stops. An entry already at `path` is refused, or replaced when `existing`
// says so. On any failure the temporary file is removed again. The live
// database itself is refused.
[[nodiscard]] std::expected<BackupInfo, StoreError> backup_to(
    Store& store, const std::filesystem::path& path,
    ExistingTarget existing = ExistingTarget::refuse);

// Whether the file at `path` is a usable backup of this program, and what it
// holds. Needs no Store. Anything but a regular file is refused without
// waiting (a FIFO, a device). The file is read as it stands: opened read-only and
// immutable, so nothing is written to it or created beside it. A file with a
// write-ahead log beside it is no self-contained backup and is refused.
[[nodiscard]] std::expected<BackupInfo, StoreError> verify_backup(
    const std::filesystem::path& path);

// A restore that failed, and whether the open database's content had already
// been replaced by the backup's when it did (its users are then the backup's).
struct RestoreFailure {
    StoreError error;
    bool replaced = false;
};

// Replaces the content of the open database with that of the backup at
// `path` (verified first, read as verify_backup reads it) in one write
// transaction, then brings it to SCHEMA_VERSION. The answer is the backup's
// BackupInfo from before migration.
[[nodiscard]] std::expected<BackupInfo, RestoreFailure> restore_from(
    Store& store, const std::filesystem::path& path);

}  // namespace zorv::store
