#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace zorv::json {

// Room write_number may need, with slack for its fixed-size copies.
inline constexpr std::size_t max_number_chars = 40;

// Writes a number in the stored form at `at` and answers the end: the
// shortest digits that read back to the same double; plain decimals (whole
// numbers ending in ".0") for decimal exponents from -5 to 15, otherwise
// scientific with a signed exponent (1e+16, 1.5e-6). A value that is not
// finite is written null.
char* write_number(char* at, double value);

// Appends the shortest digits in plain decimal notation whatever the
// exponent, with ".0" where there is no point: the form error messages use
// for a floating-point value found in the input.
void append_plain_number(std::string& out, double value);

void append_unsigned(std::string& out, std::uint64_t value);
void append_signed(std::string& out, std::int64_t value);

}  // namespace zorv::json
