#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace zorv::json {

// The syntax faults of the text readers, with their fixed wording.
enum class Syntax {
    eof_list,
    eof_object,
    eof_string,
    eof_value,
    expected_colon,
    expected_list_comma_or_end,
    expected_object_comma_or_end,
    expected_ident,
    expected_value,
    expected_double_quote,
    invalid_escape,
    invalid_number,
    number_out_of_range,
    invalid_unicode_code_point,
    control_character,
    key_must_be_a_string,
    lone_leading_surrogate,
    trailing_comma,
    trailing_characters,
    unexpected_end_of_hex_escape,
    recursion_limit_exceeded,
};

std::string_view syntax_text(Syntax code);

// A reading fault. Text readers give it a place (line and column from 1,
// column counted in bytes; column 0 on an empty line); the reader of parsed
// values has none.
struct Error {
    std::string message;
    std::size_t line = 0;
    std::size_t column = 0;
    bool positioned = false;

    // The message, followed by " at line L column C" when the error has a place.
    std::string text() const;
};

}  // namespace zorv::json
