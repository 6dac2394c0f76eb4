/*
 * Checks, hashes and verifies passwords with libsodium's Argon2id. The length rule is separate:
 * hash_password doesn't apply it, so callers run check_password_rule first.
 */
#include "accounts/password.hpp"

#include <sodium.h>

#include <array>
#include <cerrno>
#include <system_error>

#include "signing/sodium_init.hpp"
#include "text/utf8.hpp"

namespace zorv::accounts {

namespace {

constexpr unsigned long long ops_limit = 2;
// libsodium takes bytes: 19456 KiB is 19,922,944.
constexpr std::size_t mem_limit = 19456U * 1024U;

}  // namespace

std::expected<void, store::StoreError> check_password_rule(std::string_view password) {
    // Counts code points, not bytes: eight two-byte Arabic letters pass as 8.
    if (text::code_point_count(password) < MIN_PASSWORD_CHARS) {
        return std::unexpected(store::StoreError::other("يجب ألا تقل كلمة السر عن 8 أحرف"));
    }
    return {};
}

std::expected<std::string, store::StoreError> hash_password(std::string_view password) {
    signing::ensure_sodium();
    std::array<char, crypto_pwhash_STRBYTES> out{};
    // Cleared so an older error isn't reported as the cause; if it is still zero after a failure,
    // ENOMEM stands in.
    errno = 0;
    if (crypto_pwhash_str_alg(out.data(), password.data(), password.size(), ops_limit, mem_limit,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        const int code = errno != 0 ? errno : ENOMEM;
        return std::unexpected(store::StoreError::other("تعذّر حفظ كلمة السر: " +
                                                        std::generic_category().message(code)));
    }
    return std::string(out.data());
}

bool password_matches(std::string_view stored_hash, std::string_view password) {
    // The verifier reads a fixed, NUL-terminated buffer: a longer text, or one
    // with a NUL inside, cannot be one of our strings.
    std::array<char, crypto_pwhash_STRBYTES> buffer{};
    if (stored_hash.size() >= buffer.size() || stored_hash.find('\0') != std::string_view::npos) {
        return false;
    }
    // copy adds no terminator; the zero-filled buffer and the size check above provide it.
    stored_hash.copy(buffer.data(), stored_hash.size());
    signing::ensure_sodium();
    // The limits come from the stored string, so changing the constants affects only new hashes.
    return crypto_pwhash_str_verify(buffer.data(), password.data(), password.size()) == 0;
}

}  // namespace zorv::accounts
