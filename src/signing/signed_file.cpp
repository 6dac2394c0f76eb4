/*
 * Checks Ed25519-signed envelopes and the keys they are checked with. parse_public_key fills a key
 * only after the text has passed the hex, length and curve tests. verify_signed_file parses the
 * envelope, compares the tag and checks the signature, in that order, and gives out the payload
 * only when all three succeed.
 */
#include "signing/signed_file.hpp"

#include <sodium.h>

#include <algorithm>

#include "signing/hex.hpp"
#include "signing/sodium_init.hpp"
#include "signing/string_record.hpp"
#include "text/utf8.hpp"

namespace zorv::signing {

namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
// The order fixes the indexes 0, 1 and 2 in verify_signed_file, and the order of the strings in an
// envelope written as an array.
constexpr std::string_view kEnvelopeKeys[] = {"format", "payload", "sig"};

}  // namespace

std::expected<PublicKey, std::string> parse_public_key(std::string_view text) {
    const auto bytes = hex_decode(text::trim(text));
    if (!bytes) return std::unexpected(std::string("المفتاح العام ليس بصيغة hex صحيحة"));
    // Must come before the curve test, which gets a bare pointer and reads 32 bytes from it.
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
    while (text.starts_with(byte_order_mark))
        text.remove_prefix(byte_order_mark.size());
    auto envelope = read_string_record(text, kEnvelopeKeys, true);
    if (!envelope) return std::unexpected(SignedFileError::Unreadable);
    const std::string& format = (*envelope)[0];
    std::string& payload = (*envelope)[1];
    const std::string& sig = (*envelope)[2];

    // Compared before the signature, so a file of another kind reports WrongFormat even when its
    // signature would fail too.
    if (format != tag) return std::unexpected(SignedFileError::WrongFormat);
    const auto signature = hex_decode(sig);
    // crypto_sign_verify_detached takes no signature length and reads 64 bytes, so a shorter one
    // must not reach it.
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
    // `payload` is a reference into the envelope; without the move the text would be copied.
    return std::move(payload);
}

}  // namespace zorv::signing
