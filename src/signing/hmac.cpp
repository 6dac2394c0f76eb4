/*
 * Computes a keyed SHA-256 code through libsodium's init, update and final calls, whose init takes
 * the key's length and so accepts keys of any size.
 */
#include "signing/hmac.hpp"

#include <sodium.h>

#include "signing/sodium_init.hpp"

namespace zorv::signing {

std::array<unsigned char, 32> hmac_sha256(std::string_view key, std::string_view message) {
    // Ties the return type to the library's output size, since final writes that many bytes into
    // `mac`.
    static_assert(crypto_auth_hmacsha256_BYTES == 32);
    ensure_sodium();
    crypto_auth_hmacsha256_state state;
    std::array<unsigned char, 32> mac{};
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(key.data()),
                                key.size());
    crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(message.data()),
                                  message.size());
    crypto_auth_hmacsha256_final(&state, mac.data());
    return mac;
}

}  // namespace zorv::signing
