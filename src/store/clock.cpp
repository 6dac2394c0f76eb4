/*
 * Gives the store its row times as whole Unix seconds.
 */
#include "store/clock.hpp"

namespace zorv::store {

std::int64_t unix_seconds(std::chrono::system_clock::time_point time) {
    // The cast cuts toward zero: 1.9 seconds become 1.
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
    return seconds < 0 ? 0 : static_cast<std::int64_t>(seconds);
}

std::int64_t unix_now() {
    return unix_seconds(std::chrono::system_clock::now());
}

}  // namespace zorv::store
