/*
 * Decodes hex keys and signatures and checks Ed25519-signed envelopes, which are records of three
 * strings. verify_signed_file reads the envelope, compares its format with the expected tag, then
 * verifies the signature over the exact payload bytes and only then hands the payload out. The key
 * it takes is one that parse_public_key has already checked for length and curve membership.
 */
#include "accounts/signed_file.hpp"

#include <sodium.h>

#include <algorithm>

#include "accounts/sodium_init.hpp"
#include "accounts/string_record.hpp"
#include "text/utf8.hpp"

namespace zorv::accounts {

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kEnvelopeKeys[] = {"format", "payload", "sig"};

}  // namespace

// Empty text gives an empty vector rather than a failure, so callers must check the size they
// need.
std::optional<std::vector<unsigned char>> hex_decode(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::vector<unsigned char> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hex_digit(text[i]);
        const int low = hex_digit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // For example, "2f" gives 2 * 16 + 15 = 47.
        bytes.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return bytes;
}

std::expected<PublicKey, std::string> parse_public_key(std::string_view text) {
    const auto bytes = hex_decode(text::trim(text));
    if (!bytes) return std::unexpected(std::string("المفتاح العام ليس بصيغة hex صحيحة"));
    // The point check below reads 32 bytes from a bare pointer, so the length has to be settled
    // first.
    if (bytes->size() != 32)
        return std::unexpected(std::string("يجب أن يكون المفتاح العام 32 بايت"));
    ensure_sodium();
    if (crypto_core_ed25519_is_valid_point(bytes->data()) != 1) {
        return std::unexpected(std::string("Ed25519 public key is not a valid curve point"));
    }
    PublicKey key;
    std::copy(bytes->begin(), bytes->end(), key.bytes_.begin());
    return key;
}

std::expected<std::string, SignedFileError> verify_signed_file(std::string_view text,
                                                               std::string_view tag,
                                                               const PublicKey& key) {
    // The loop drops repeated marks as well as a single one.
    while (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    auto envelope = read_string_record(text, kEnvelopeKeys, true);
    if (!envelope) return std::unexpected(SignedFileError::Unreadable);
    const std::string& format = (*envelope)[0];
    std::string& payload = (*envelope)[1];
    const std::string& sig = (*envelope)[2];

    if (format != tag) return std::unexpected(SignedFileError::WrongFormat);
    const auto signature = hex_decode(sig);
    // crypto_sign_verify_detached takes no signature length and reads crypto_sign_BYTES bytes, so
    // a shorter one must stop here. Bad hex counts as a bad signature, not as an unreadable file.
    if (!signature || signature->size() != crypto_sign_BYTES) {
        return std::unexpected(SignedFileError::BadSignature);
    }
    ensure_sodium();
    // libsodium verifies strictly: S below the group order, R and the key not
    // of small order, no cofactor multiplication.
    if (crypto_sign_verify_detached(signature->data(),
                                    reinterpret_cast<const unsigned char*>(payload.data()),
                                    payload.size(), key.bytes().data()) != 0) {
        return std::unexpected(SignedFileError::BadSignature);
    }
    // payload is a reference into the envelope, so without the move the string would be copied.
    return std::move(payload);
}

}  // namespace zorv::accounts
