#include <stdexcept>

#include "accounts/recovery_key_hex.hpp"
#include "accounts/reset_file.hpp"

namespace zorv::accounts {

const signing::PublicKey& recovery_public_key() {
    // The configure step checked the form; a value that is not a curve point
    // is a fault of the build, not of any input.
    static const signing::PublicKey key = [] {
        auto parsed = signing::parse_public_key(recovery_key_hex);
        if (!parsed) {
            throw std::logic_error("ZORV_RECOVERY_PUBKEY does not parse: " + parsed.error());
        }
        return *parsed;
    }();
    return key;
}

}  // namespace zorv::accounts
