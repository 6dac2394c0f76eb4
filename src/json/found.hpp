#pragma once
#include <string>
#include <string_view>

#include "json/text_reader.hpp"

namespace zorv::json {

// How read errors name the value they found instead of the one expected.
std::string found_number(const Number& number);   // integer `5`, floating point `1.5`
std::string found_string(std::string_view text);  // string "x", special characters escaped
std::string found_boolean(bool value);            // boolean `true`

// "invalid type: <found>, expected <expected>"
std::string invalid_type(std::string_view found, std::string_view expected);

// "invalid length <n>, expected <expected>"
std::string invalid_length(std::size_t length, std::string_view expected);

}  // namespace zorv::json
