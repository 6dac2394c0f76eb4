#pragma once
#include <filesystem>

namespace zorv::platform {

// Whether `inner` is `outer` or lies below it, component by component and
// exactly as written: nothing is resolved, so callers that care about links
// compare canonical paths.
bool lies_within(const std::filesystem::path& inner, const std::filesystem::path& outer);

}  // namespace zorv::platform
