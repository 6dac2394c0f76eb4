/*
 * Writes a file under a temporary name beside its target and then renames it into place.
 * create_beside claims the name, write fills the file, and replace_target syncs and renames it.
 * path_ also records who must clean up: while it is not empty, the destructor removes the file it
 * names.
 */
#include "platform/replacing_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <system_error>
#include <utility>

namespace zorv::platform {
namespace {

// Enough for any folder where someone keeps documents; past it the folder
// is more likely unusable than full.
constexpr unsigned max_attempts = 100;

std::string system_text(int error) {
    return std::generic_category().message(error);
}

}  // namespace

std::filesystem::path temporary_name(const std::filesystem::path& target, std::string_view suffix,
                                     unsigned attempt) {
    // For "/d/plan.xlsx" and the suffix ".xlsx", attempt 1 gives "/d/plan.tmp.xlsx" and attempt 2
    // "/d/plan.tmp-2.xlsx".
    std::string name = target.stem().string() + ".tmp";
    if (attempt > 1) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, attempt).ptr;
        name += '-';
        name.append(digits, end);
    }
    name += suffix;
    // The target's own folder is used because a rename cannot cross file systems.
    return target.parent_path() / name;
}

std::expected<ReplacingFile, std::string> ReplacingFile::create_beside(
    const std::filesystem::path& target, std::string_view suffix) {
    int error = EEXIST;
    // Starting from EEXIST lets the first attempt in. After that only a taken name leads to
    // another try; any other error ends the loop and is reported.
    for (unsigned attempt = 1; attempt <= max_attempts && error == EEXIST; ++attempt) {
        auto path = temporary_name(target, suffix, attempt);
        // O_EXCL: a name that exists (a dangling link too) is never opened.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return ReplacingFile(FileDescriptor(fd), std::move(path), target);
        error = errno;
    }
    return std::unexpected(system_text(error));
}

// path_ is exchanged for an empty one because a moved-from path has no promised content, and the
// old object's destructor must not remove the file.
ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : file_(std::move(other.file_)),
      path_(std::exchange(other.path_, {})),
      target_(std::move(other.target_)) {}

ReplacingFile::~ReplacingFile() {
    if (path_.empty()) return;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

std::expected<void, std::string> ReplacingFile::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file_.get(), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return std::unexpected(system_text(errno));
        }
        // The system may take fewer bytes than offered: after 4 of 10, the loop goes on with the
        // other 6.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

std::expected<void, std::string> ReplacingFile::replace_target() {
    if (::fsync(file_.get()) != 0) return std::unexpected(system_text(errno));
    std::error_code error;
    std::filesystem::rename(path_, target_, error);
    if (error) return std::unexpected(error.message());
    // Cleared only once the rename has succeeded, so either early return above leaves the
    // temporary file for the destructor to remove.
    path_.clear();
    return {};
}

}  // namespace zorv::platform
