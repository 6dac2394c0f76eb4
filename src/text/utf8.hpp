#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace zorv::text {

// Whether the bytes are well-formed UTF-8: shortest forms only, no
// surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

// The bytes as well-formed UTF-8: each maximal ill-formed part becomes U+FFFD,
// as a name the system gives as bytes is shown to the user.
std::string replace_ill_formed(std::string_view bytes);

// Length of the longest well-formed UTF-8 prefix.
std::size_t valid_utf8_prefix(std::string_view bytes);

// Number of code points of well-formed UTF-8 (each malformed byte counts one).
std::size_t code_point_count(std::string_view text);

// Removes white space as Unicode defines it (White_Space) from both ends.
std::string_view trim(std::string_view text);
bool is_blank(std::string_view text);

// Case-insensitive comparison and lowering of ASCII letters only.
bool ascii_iequals(std::string_view a, std::string_view b);
std::string ascii_lower(std::string_view text);

}  // namespace zorv::text
