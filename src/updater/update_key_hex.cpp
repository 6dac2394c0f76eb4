// Compiled once per key; see CMakeLists.txt. The generated header holds the
// digits.
#include "updater/update_key_hex.hpp"
#include "updater/update_key.hpp"

namespace zorv::updater {

std::string_view update_public_key_hex() {
    return update_key_hex;
}

}  // namespace zorv::updater
