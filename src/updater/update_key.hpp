#pragma once
#include <string_view>

#include "signing/signed_file.hpp"

namespace zorv::updater {

// The 64 hex digits of the public key that update files are verified with,
// fixed when the program is built: each program links one of the two key
// objects of src/updater/CMakeLists.txt (the configured ZORV_UPDATE_PUBKEY,
// or the published test key for the test-only programs).
std::string_view update_public_key_hex();

// That key, parsed anew on every call. A key that does not parse is a fault
// of the build, thrown as std::logic_error naming update_public.key.
signing::PublicKey update_public_key();

}  // namespace zorv::updater
