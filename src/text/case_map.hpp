#pragma once
#include <string>
#include <string_view>

namespace zorv::text {

// Full Unicode case mapping (a letter may become several: ß gives SS, and a
// final sigma lowers to ς). Locale-independent: the root locale, whatever
// LANG says, so a Turkish system still maps i to I. Ill-formed UTF-8 bytes
// pass through unchanged.
std::string to_upper(std::string_view text);
std::string to_lower(std::string_view text);

}  // namespace zorv::text
