/*
 * Runs sodium_init in a static local, which C++ initialises once even when threads arrive
 * together; after an exception the next call tries again.
 */
#include "signing/sodium_init.hpp"

#include <sodium.h>

#include <stdexcept>

namespace zorv::signing {

void ensure_sodium() {
    static const bool ready = [] {
        if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
        return true;
    }();
    (void)ready;
}

}  // namespace zorv::signing
