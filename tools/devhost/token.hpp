#pragma once
#include <expected>
#include <string>
#include <string_view>

namespace zorv::devhost {

// A fresh secret for one run: 32 random bytes from the kernel as 64 hex digits.
[[nodiscard]] std::expected<std::string, std::string> make_token();

// Compares in a time that does not depend on where the texts differ.
bool same_token(std::string_view given, std::string_view expected);

}  // namespace zorv::devhost
