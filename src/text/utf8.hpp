#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace zorv::text {

// Whether the bytes are well-formed UTF-8: shortest forms only, no
// surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

// Length of the longest well-formed UTF-8 prefix.
std::size_t valid_utf8_prefix(std::string_view bytes);

// The bytes with each ill-formed part (a stray byte, or a sequence cut short:
// its lead byte and the continuation bytes that still fit) replaced by
// U+FFFD, as browsers decode; well-formed text comes back unchanged.
std::string with_replacement_characters(std::string_view bytes);

// Number of code points of well-formed UTF-8 (each malformed byte counts one).
std::size_t code_point_count(std::string_view text);

// Whether a code point has the Unicode White_Space property.
bool is_white_space(char32_t c);

// The code point that starts at byte i, moving i past it. A malformed byte
// reads as U+FFFD and moves i by one.
char32_t next_code_point(std::string_view text, std::size_t& i);

// Appends a code point as UTF-8 (surrogates and values above U+10FFFF as U+FFFD).
void append_utf8(std::string& out, char32_t c);

// Removes white space as Unicode defines it (White_Space) from both ends.
std::string_view trim(std::string_view text);
bool is_blank(std::string_view text);

// Case-insensitive comparison and lowering of ASCII letters only.
bool ascii_iequals(std::string_view a, std::string_view b);
std::string ascii_lower(std::string_view text);

}  // namespace zorv::text
