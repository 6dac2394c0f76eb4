#pragma once
#include <expected>
#include <filesystem>
#include <string>

namespace zorv::xlsx {

// A new, empty file beside `target` under a name that nothing else uses,
// to be written and then moved over the target. It is removed again unless
// the move succeeds, so a failed export leaves the folder as it was.
class ReplacingFile {
  public:
    // "<stem>.tmp.xlsx" beside the target, or "<stem>.tmp-2.xlsx",
    // "<stem>.tmp-3.xlsx" ... when that name is taken. The answer's error is
    // the system's text.
    [[nodiscard]] static std::expected<ReplacingFile, std::string> create_beside(
        const std::filesystem::path& target);

    ReplacingFile(ReplacingFile&& other) noexcept;
    ReplacingFile& operator=(ReplacingFile&&) = delete;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile();

    const std::filesystem::path& path() const { return path_; }

    // Flushes the written file to the disk and renames it onto the target,
    // replacing a file of that name. The error is the system's text of the
    // rename.
    [[nodiscard]] std::expected<void, std::string> replace_target();

  private:
    ReplacingFile(std::filesystem::path path, std::filesystem::path target)
        : path_(std::move(path)), target_(std::move(target)) {}

    std::filesystem::path path_;  // empty once moved onto the target or away
    std::filesystem::path target_;
};

// The name the n-th attempt (from 1) tries for a target.
std::filesystem::path temporary_name(const std::filesystem::path& target, unsigned attempt);

}  // namespace zorv::xlsx
