#include "xlsx/replacing_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "json/number_form.hpp"

namespace zorv::xlsx {
namespace {

// Enough for any folder where someone keeps workbooks; past it the folder
// is more likely unusable than full.
constexpr unsigned max_attempts = 100;

std::string system_text(int error) {
    return std::generic_category().message(error);
}

// Pushes the file's content to the disk, so that a crash right after the
// rename cannot leave the target empty.
void flush_to_disk(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace

std::filesystem::path temporary_name(const std::filesystem::path& target, unsigned attempt) {
    std::string name = target.stem().string() + ".tmp";
    if (attempt > 1) {
        name += '-';
        json::append_unsigned(name, attempt);
    }
    name += ".xlsx";
    return target.parent_path() / name;
}

std::expected<ReplacingFile, std::string> ReplacingFile::create_beside(
    const std::filesystem::path& target) {
    int error = EEXIST;
    for (unsigned attempt = 1; attempt <= max_attempts && error == EEXIST; ++attempt) {
        auto path = temporary_name(target, attempt);
        // O_EXCL: a name that exists (a dangling link too) is never opened.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return ReplacingFile(std::move(path), target);
        }
        error = errno;
    }
    return std::unexpected(system_text(error));
}

ReplacingFile::ReplacingFile(ReplacingFile&& other) noexcept
    : path_(std::exchange(other.path_, {})), target_(std::move(other.target_)) {}

ReplacingFile::~ReplacingFile() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

std::expected<void, std::string> ReplacingFile::replace_target() {
    flush_to_disk(path_);
    std::error_code error;
    std::filesystem::rename(path_, target_, error);
    if (error) return std::unexpected(error.message());
    path_.clear();
    return {};
}

}  // namespace zorv::xlsx
