#pragma once
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>

namespace zorv::signing {

struct FileDigest {
    std::string sha256_hex;  // 64 lower-case digits
    std::uint64_t size = 0;  // bytes read
};

// The SHA-256 of a file's bytes, read in blocks of 64 KiB. Only a regular
// file is read, and it is opened without blocking, so a FIFO or a device in
// its place is refused instead of hanging the caller. The error is
// "<path>: <system text>" when the file cannot be opened, the bare system
// text when a read fails.
[[nodiscard]] std::expected<FileDigest, std::string> sha256_file_hex(
    const std::filesystem::path& path);

}  // namespace zorv::signing
