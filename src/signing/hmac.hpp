#pragma once
#include <array>
#include <string_view>

namespace zorv::signing {

// HMAC-SHA-256 of `message` under `key`.
std::array<unsigned char, 32> hmac_sha256(std::string_view key, std::string_view message);

}  // namespace zorv::signing
