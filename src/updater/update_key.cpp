/*
 * Turns the built-in hex digits into a key object and raises a parse error as an exception.
 */
#include "updater/update_key.hpp"

#include <stdexcept>
#include <string>

namespace zorv::updater {

signing::PublicKey update_public_key() {
    auto key = signing::parse_public_key(update_public_key_hex());
    if (!key) throw std::logic_error("update_public.key: " + key.error());
    return *key;
}

}  // namespace zorv::updater
