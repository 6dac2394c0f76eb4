/*
 * Hashes a file in one pass and counts the bytes as they are read, so size and digest describe the
 * same data. A platform helper opens the file; the loop then feeds block after block to
 * libsodium's incremental SHA-256.
 */
#include "signing/file_digest.hpp"

#include <sodium.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/files.hpp"
#include "signing/hex.hpp"
#include "signing/sodium_init.hpp"

namespace zorv::signing {

std::expected<FileDigest, std::string> sha256_file_hex(const std::filesystem::path& path) {
    auto file = platform::open_regular_file(path);
    if (!file) return std::unexpected(path.string() + ": " + file.error());
    ensure_sodium();
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    std::vector<unsigned char> buffer(65536);
    FileDigest digest;
    while (true) {
        const ssize_t got = read(file->get(), buffer.data(), buffer.size());
        if (got == 0) break;
        if (got < 0) {
            // A signal came before any byte was read, so the same block is asked for again.
            if (errno == EINTR) continue;
            return std::unexpected(std::string(std::strerror(errno)));
        }
        // Only the first `got` bytes are new; after a short read the rest of the buffer still
        // holds older data.
        crypto_hash_sha256_update(&state, buffer.data(), static_cast<unsigned long long>(got));
        digest.size += static_cast<std::uint64_t>(got);
    }
    std::array<unsigned char, crypto_hash_sha256_BYTES> hash{};
    crypto_hash_sha256_final(&state, hash.data());
    digest.sha256_hex = hex_lower(hash);
    return digest;
}

}  // namespace zorv::signing
