#pragma once
#include <expected>
#include <filesystem>
#include <string_view>

#include "platform/files.hpp"
#include "store/store_error.hpp"

namespace zorv::store {

// Whether an existing file at the final name is replaced or refused.
enum class ExistingTarget { refuse, replace };

// The file a backup is written under before it takes its final name: hidden
// beside the target (a name temporary_path_beside makes, which no listing
// shows), created exclusively and locked for as long as it is in use, so a
// tidy-up by another process leaves it alone. Unless it was moved to its
// final name, it is removed on destruction with anything SQLite put beside it.
class TemporaryBackupFile {
  public:
    [[nodiscard]] static std::expected<TemporaryBackupFile, StoreError> create_beside(
        const std::filesystem::path& target);

    TemporaryBackupFile(TemporaryBackupFile&& other) noexcept;
    TemporaryBackupFile& operator=(TemporaryBackupFile&&) = delete;
    TemporaryBackupFile(const TemporaryBackupFile&) = delete;
    TemporaryBackupFile& operator=(const TemporaryBackupFile&) = delete;
    ~TemporaryBackupFile();

    const std::filesystem::path& path() const { return path_; }

    // Syncs the written file to disk, moves it to `target` in one step and
    // syncs the folder, so the final name only ever holds a whole backup.
    // With ExistingTarget::refuse an entry of that name is left as it is and
    // the error is "الملف موجود بالفعل: <path>".
    [[nodiscard]] std::expected<void, StoreError> move_to(const std::filesystem::path& target,
                                                          ExistingTarget existing);

  private:
    TemporaryBackupFile(std::filesystem::path path, platform::FileDescriptor lock)
        : path_(std::move(path)), lock_(std::move(lock)) {}

    std::filesystem::path path_;
    platform::FileDescriptor lock_;  // -1 once moved to the final name
};

// "الملف موجود بالفعل: <path>"
StoreError target_exists_error(const std::filesystem::path& path);

// Removes what interrupted backups left in `folder`: temporary files no
// running backup holds, with the files SQLite kept beside them, and any
// -journal, -wal or -shm file whose database is gone. Only regular files are
// touched; a folder that cannot be listed is left alone.
void remove_backup_leftovers(const std::filesystem::path& folder);

}  // namespace zorv::store
