#pragma once
#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include "store/store_error.hpp"

namespace zorv::accounts {

// Shortest password, in Unicode code points.
inline constexpr std::size_t MIN_PASSWORD_CHARS = 8;

// Refuses a password of fewer than MIN_PASSWORD_CHARS code points. Passwords
// are measured as received, never trimmed.
[[nodiscard]] std::expected<void, store::StoreError> check_password_rule(std::string_view password);

// An Argon2id PHC string ($argon2id$v=19$m=19456,t=2,p=1$salt$hash) with a
// fresh 16-byte salt.
[[nodiscard]] std::expected<std::string, store::StoreError> hash_password(
    std::string_view password);

// Verifies with the algorithm and parameters the stored string names; a
// stored text that is not such a string matches nothing.
bool password_matches(std::string_view stored_hash, std::string_view password);

}  // namespace zorv::accounts
