#pragma once

namespace zorv::signing {

// Initialises libsodium once per process; a library that cannot start is a
// fault of the installation, reported by an exception.
void ensure_sodium();

}  // namespace zorv::signing
