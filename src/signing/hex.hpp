#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zorv::signing {

// The bytes of an even-length hexadecimal text (either letter case); none on
// an odd length or on any other byte, white space and non-ASCII included.
// Our own decoder: libsodium's stops at the first byte that is no digit and
// still reports success.
[[nodiscard]] std::optional<std::vector<unsigned char>> hex_decode(std::string_view text);

// Two lower-case digits per byte, the high four bits first.
std::string hex_lower(std::span<const unsigned char> bytes);

}  // namespace zorv::signing
