#pragma once
#include <array>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

// The signed envelope shared by update files and the administrator recovery
// file: {"format": tag, "payload": text, "sig": hex of a 64-byte Ed25519
// signature over the payload's UTF-8 bytes}.
namespace zorv::signing {

// An Ed25519 public key that decoded to a valid curve point.
class PublicKey {
  public:
    const std::array<unsigned char, 32>& bytes() const { return bytes_; }

  private:
    friend std::expected<PublicKey, std::string> parse_public_key(std::string_view text);
    std::array<unsigned char, 32> bytes_{};
};

// 64 hexadecimal digits, white space around them allowed.
[[nodiscard]] std::expected<PublicKey, std::string> parse_public_key(std::string_view text);

enum class SignedFileError {
    Unreadable,    // not a SignedFile
    WrongFormat,   // another format tag
    BadSignature,  // sig is not 64 bytes of hex, or does not verify
};

// The payload of a file whose tag is `tag` and whose signature verifies
// (strictly: canonical S, no small-order points) under `key`. Leading U+FEFF
// marks are skipped.
[[nodiscard]] std::expected<std::string, SignedFileError> verify_signed_file(std::string_view text,
                                                                             std::string_view tag,
                                                                             const PublicKey& key);

}  // namespace zorv::signing
