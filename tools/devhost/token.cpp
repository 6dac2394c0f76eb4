/*
 * Makes a random token as hex text and compares a given one with it, without stopping at the first
 * difference.
 */
#include "devhost/token.hpp"

#include <sys/random.h>
#include <array>
#include <cerrno>
#include <cstring>

namespace zorv::devhost {

std::expected<std::string, std::string> make_token() {
    std::array<unsigned char, 32> bytes{};
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        // The kernel may give fewer bytes than asked for or be interrupted, so the loop goes on
        // from what is filled.
        const auto got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::unexpected(std::string("getrandom: ") + std::strerror(errno));
        }
        filled += static_cast<std::size_t>(got);
    }
    constexpr std::string_view hex = "0123456789abcdef";
    std::string token;
    for (unsigned char byte : bytes) {
        // High half first: the byte 0xa7 becomes "a7".
        token += hex[byte >> 4];
        token += hex[byte & 0xf];
    }
    return token;
}

bool same_token(std::string_view given, std::string_view expected) {
    if (given.size() != expected.size()) return false;
    // Gathers the differing bits of all positions: "a1" against "a3" leaves 0x02.
    unsigned char difference = 0;
    for (std::size_t i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
    return difference == 0;
}

}  // namespace zorv::devhost
