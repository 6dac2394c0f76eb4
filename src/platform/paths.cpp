/*
 * Compares paths by whole components, so "/a/bc" does not lie within "/a/b" though its text begins
 * alike.
 */
#include "platform/paths.hpp"

namespace zorv::platform {

bool lies_within(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    auto in = inner.begin();
    for (auto out = outer.begin(); out != outer.end(); ++out, ++in)
        if (in == inner.end() || *in != *out) return false;
    return true;
}

}  // namespace zorv::platform
