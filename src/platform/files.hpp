#pragma once
#include <cstddef>
#include <expected>
#include <filesystem>
#include <limits>
#include <string>
#include <utility>

namespace zorv::platform {

// An open file descriptor that closes itself.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    int get() const { return fd_; }

  private:
    int fd_;
};

// Opens a file that a user or another program named, for reading. The open
// never blocks (a FIFO or a device named like a document would otherwise hold
// the caller for ever) and only a regular file is accepted; links are
// followed. A name holding a NUL byte is refused rather than cut short at it.
// The error is the system's text, or "not a regular file".
[[nodiscard]] std::expected<FileDescriptor, std::string> open_regular_file(
    const std::filesystem::path& path);

// The same relative to an open folder, never following a link at `name`.
[[nodiscard]] std::expected<FileDescriptor, std::string> open_regular_file_at(
    int folder_fd, const std::filesystem::path& name);

// Opens a folder to read files through it (open_regular_file_at). Links are
// followed. The error is the system's text.
[[nodiscard]] std::expected<FileDescriptor, std::string> open_folder(
    const std::filesystem::path& path);

// The absolute path, links resolved, of the folder an open descriptor names:
// what a check of the folder must look at, since the name it was opened by
// may have been pointed elsewhere since.
[[nodiscard]] std::expected<std::filesystem::path, std::string> opened_folder_path(
    const FileDescriptor& folder);

inline constexpr std::size_t no_size_limit = std::numeric_limits<std::size_t>::max();

// The whole content of an open file. A file larger than `max_size` is refused
// unread with "file too large".
[[nodiscard]] std::expected<std::string, std::string> read_all(
    const FileDescriptor& file, std::size_t max_size = no_size_limit);

// open_regular_file, then read_all.
[[nodiscard]] std::expected<std::string, std::string> read_file(
    const std::filesystem::path& path, std::size_t max_size = no_size_limit);

}  // namespace zorv::platform
