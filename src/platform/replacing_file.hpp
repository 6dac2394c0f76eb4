#pragma once
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files.hpp"

namespace zorv::platform {

// A new, empty file beside `target` under a name that nothing else uses,
// to be written and then moved over the target, so that the target is either
// left whole or replaced whole. The file is removed again unless the move
// succeeds: a failed write leaves the folder as it was.
class ReplacingFile {
  public:
    // "<stem>.tmp<suffix>" beside the target, or "<stem>.tmp-2<suffix>",
    // "<stem>.tmp-3<suffix>" ... when that name is taken. The file is created
    // exclusively, so neither a user's file nor a link of that name is ever
    // opened. The error is the system's text.
    [[nodiscard]] static std::expected<ReplacingFile, std::string> create_beside(
        const std::filesystem::path& target, std::string_view suffix);

    ReplacingFile(ReplacingFile&& other) noexcept;
    ReplacingFile& operator=(ReplacingFile&&) = delete;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile();

    // For writers that open the file by name themselves (libxlsxwriter).
    const std::filesystem::path& path() const { return path_; }

    // Appends all of `bytes` to the file. The error is the system's text.
    [[nodiscard]] std::expected<void, std::string> write(std::string_view bytes);

    // Pushes the written file to the disk, so that a crash right after the
    // rename cannot leave the target empty, and renames it onto the target,
    // replacing a file of that name. The error is the system's text.
    [[nodiscard]] std::expected<void, std::string> replace_target();

  private:
    ReplacingFile(FileDescriptor file, std::filesystem::path path, std::filesystem::path target)
        : file_(std::move(file)), path_(std::move(path)), target_(std::move(target)) {}

    FileDescriptor file_;
    std::filesystem::path path_;  // empty once moved onto the target or away
    std::filesystem::path target_;
};

// The name the n-th attempt (from 1) tries for a target: the target's stem
// (the whole name when it has no extension or only begins with a dot), then
// ".tmp", "-n" from the second attempt on, and `suffix`.
std::filesystem::path temporary_name(const std::filesystem::path& target, std::string_view suffix,
                                     unsigned attempt);

}  // namespace zorv::platform
