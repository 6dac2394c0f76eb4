/*
 * Carries a backup from a locked temporary file to its final name, and clears away what
 * interrupted backups left. create_beside makes and locks the file, the caller fills it at path(),
 * and move_to syncs and renames it; until that succeeds, the destructor deletes it. An empty path_
 * means there is nothing left to delete. The flock works between processes:
 * remove_backup_leftovers tries the same lock without waiting and leaves a file alone when it
 * cannot get it.
 */
#include "store/backup_temporary.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

#include "store/backup_names.hpp"
#include "store/backup_paths.hpp"

namespace zorv::store {
namespace {

namespace fs = std::filesystem;

// Enough for any number of backups racing for the same name.
constexpr int creation_attempts = 100;

StoreError system_error(int error) {
    return StoreError::io(std::generic_category().message(error));
}

// Errors are dropped because a side file is often absent and the destructor, one of the callers,
// cannot report them.
void remove_with_side_files(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
    for (const auto suffix : sqlite_side_file_suffixes)
        fs::remove(side_file_path(path, suffix), ignored);
}

// Looks at the entry itself, so a symbolic link to a regular file gives false.
bool is_plain_file(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() == fs::file_type::regular;
}

// The names of the folder's entries; none when it cannot be listed.
std::vector<std::string> entry_names(const fs::path& folder) {
    // Names are gathered before the caller acts, so its removals cannot disturb a running
    // directory iteration.
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (const fs::directory_iterator end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().native());
    return names;
}

// Moves without ever replacing an entry at `to`. A file system that cannot
// do that in one rename gets a new link and the old name removed.
int rename_no_replace(const fs::path& from, const fs::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // EINVAL and ENOSYS mean the flag or the call is not supported; only then is the link tried,
    // which itself fails with EEXIST when `to` is taken.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (link(from.c_str(), to.c_str()) != 0) return errno;
    // The result is ignored: `to` already names the whole file, so the move has succeeded.
    unlink(from.c_str());
    return 0;
}

void sync_folder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

StoreError target_exists_error(const fs::path& path) {
    return StoreError::other("الملف موجود بالفعل: " + path_display_text(path));
}

std::expected<TemporaryBackupFile, StoreError> TemporaryBackupFile::create_beside(
    const fs::path& target) {
    for (int attempt = 0; attempt < creation_attempts; ++attempt) {
        auto path = temporary_path_beside(target);
        platform::FileDescriptor file(
            open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (file.get() < 0) {
            // Only a taken name is worth another try; other errors, such as a missing folder,
            // would come back each time.
            if (errno == EEXIST) continue;
            return std::unexpected(system_error(errno));
        }
        // A tidy-up may have taken and removed the file between its creation
        // and the lock: then it is no longer linked and another name is tried.
        struct stat info {};
        if (flock(file.get(), LOCK_EX | LOCK_NB) != 0 || fstat(file.get(), &info) != 0 ||
            info.st_nlink == 0)
            continue;
        return TemporaryBackupFile(std::move(path), std::move(file));
    }
    return std::unexpected(system_error(EEXIST));
}

TemporaryBackupFile::TemporaryBackupFile(TemporaryBackupFile&& other) noexcept
    : path_(std::move(other.path_)), lock_(std::move(other.lock_)) {
    // A moved-from path has no guaranteed value, and a leftover one would make the destructor of
    // `other` delete the file now owned here.
    other.path_.clear();
}

TemporaryBackupFile::~TemporaryBackupFile() {
    if (!path_.empty()) remove_with_side_files(path_);
}

std::expected<void, StoreError> TemporaryBackupFile::move_to(const fs::path& target,
                                                             ExistingTarget existing) {
    if (fsync(lock_.get()) != 0) return std::unexpected(system_error(errno));
    if (existing == ExistingTarget::refuse) {
        if (const int error = rename_no_replace(path_, target); error != 0) {
            if (error == EEXIST) return std::unexpected(target_exists_error(target));
            return std::unexpected(system_error(error));
        }
    } else if (rename(path_.c_str(), target.c_str()) != 0) {
        return std::unexpected(
            StoreError::other("تعذّر استبدال الملف: " + std::generic_category().message(errno)));
    }
    // From here the destructor removes nothing. On the error returns above, path_ is still set and
    // the temporary file goes with the object.
    path_.clear();
    sync_folder(target.parent_path());
    return {};
}

void remove_backup_leftovers(const fs::path& folder) {
    for (const auto& name : entry_names(folder)) {
        if (!is_temporary_backup_name(name)) continue;
        // A running backup holds the lock of its file.
        auto file = platform::open_regular_file_at(AT_FDCWD, folder / name);
        // `file` stays open during the removal and so keeps the lock; a creator caught in between
        // fails its flock or sees a link count of 0.
        if (file && flock(file->get(), LOCK_EX | LOCK_NB) == 0)
            remove_with_side_files(folder / name);
    }
    // Listed afresh, as the first pass has removed entries. For "a.db-wal" the suffix is cut off
    // and "a.db" is looked up.
    for (const auto& name : entry_names(folder)) {
        for (const auto suffix : sqlite_side_file_suffixes) {
            if (!name.ends_with(suffix)) continue;
            const auto database = folder / name.substr(0, name.size() - suffix.size());
            std::error_code error;
            if (!fs::exists(fs::symlink_status(database, error)) && is_plain_file(folder / name))
                fs::remove(folder / name, error);
        }
    }
}

}  // namespace zorv::store
