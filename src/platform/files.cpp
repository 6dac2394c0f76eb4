/*
 * Opens files and folders as owned descriptors and reads a file's bytes, with failures handed back
 * as text in std::expected. Both file openers pass the raw result of open or openat through one
 * check, which takes ownership, turns away what is not a regular file and clears O_NONBLOCK. That
 * check looks at the descriptor and not at the path, so it holds for the very object that is read
 * afterwards. read_file chains an opener with read_all, which applies the size limit before and
 * during reading.
 */
#include "platform/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace zorv::platform {
namespace {

std::string system_error_text(int error) {
    return std::string(std::strerror(error));
}

// Checks what an open descriptor names and puts it back into blocking mode,
// so reads wait for the disk as usual.
[[nodiscard]] std::expected<FileDescriptor, std::string> accept_regular(int fd) {
    // errno still comes from the caller's open or openat here; a system call placed above this
    // line could overwrite it.
    if (fd < 0) return std::unexpected(system_error_text(errno));
    // Owned from here on, so each early return below closes the descriptor.
    FileDescriptor file(fd);
    struct stat info {};
    if (fstat(fd, &info) != 0) return std::unexpected(system_error_text(errno));
    if (!S_ISREG(info.st_mode)) return std::unexpected(std::string("not a regular file"));
    const int flags = fcntl(fd, F_GETFL);
    // Only O_NONBLOCK is taken out; the other status flags go back as they were read.
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return std::unexpected(system_error_text(errno));
    return file;
}

bool holds_nul(const std::filesystem::path& path) {
    // c_str() ends at the first NUL for the system, so "a.txt\0.png" would open "a.txt".
    return path.native().find('\0') != std::string::npos;
}

// The open happens before the file type is known: O_NOCTTY keeps a terminal opened that way from
// becoming the controlling one. O_CLOEXEC keeps the descriptor out of programs started by exec.
constexpr int read_flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

}  // namespace

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    // Without this test, a self-assignment would close the descriptor it is meant to keep.
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
}

std::expected<FileDescriptor, std::string> open_regular_file(const std::filesystem::path& path) {
    if (holds_nul(path)) return std::unexpected(system_error_text(EINVAL));
    return accept_regular(open(path.c_str(), read_flags));
}

std::expected<FileDescriptor, std::string> open_regular_file_at(int folder_fd,
                                                                const std::filesystem::path& name) {
    if (holds_nul(name)) return std::unexpected(system_error_text(EINVAL));
    return accept_regular(openat(folder_fd, name.c_str(), read_flags | O_NOFOLLOW));
}

std::expected<FileDescriptor, std::string> open_folder(const std::filesystem::path& path) {
    if (holds_nul(path)) return std::unexpected(system_error_text(EINVAL));
    // O_DIRECTORY makes the open itself fail for anything but a folder, so no fstat check follows.
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::unexpected(system_error_text(errno));
    return FileDescriptor(fd);
}

std::expected<std::filesystem::path, std::string> opened_folder_path(const FileDescriptor& folder) {
    std::error_code error;
    auto path =
        std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(folder.get()), error);
    if (error) return std::unexpected(error.message());
    return path;
}

std::expected<std::string, std::string> read_all(const FileDescriptor& file, std::size_t max_size) {
    struct stat info {};
    if (fstat(file.get(), &info) != 0) return std::unexpected(system_error_text(errno));
    if (static_cast<std::uintmax_t>(info.st_size) > max_size)
        return std::unexpected(std::string("file too large"));
    std::string content;
    content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    while (true) {
        const ssize_t got = read(file.get(), buffer, sizeof buffer);
        // End of file ends the loop, not st_size, so a file that shrank meanwhile just gives
        // shorter content.
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::unexpected(system_error_text(errno));
        }
        // The file may grow while it is read.
        if (content.size() + static_cast<std::size_t>(got) > max_size)
            return std::unexpected(std::string("file too large"));
        // Reached only when the chunk fits: with a limit of 10 and 8 bytes held, 2 more are
        // appended but 3 are refused.
        content.append(buffer, static_cast<std::size_t>(got));
    }
    return content;
}

std::expected<std::string, std::string> read_file(const std::filesystem::path& path,
                                                  std::size_t max_size) {
    auto file = open_regular_file(path);
    if (!file) return std::unexpected(std::move(file.error()));
    return read_all(*file, max_size);
}

}  // namespace zorv::platform
