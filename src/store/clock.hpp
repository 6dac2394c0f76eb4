#pragma once
#include <chrono>
#include <cstdint>

namespace zorv::store {

// Whole seconds since 1970 (the fraction dropped); a time before 1970 gives 0.
std::int64_t unix_seconds(std::chrono::system_clock::time_point time);

// unix_seconds of the system clock now.
std::int64_t unix_now();

}  // namespace zorv::store
