/*
 * Gives reading faults their words: a fixed phrase for each syntax code, and for an error its
 * message with the place added when it has one. The phrases are string literals, so the views
 * returned stay valid for the whole run.
 */
#include "json/error.hpp"

#include "json/number_form.hpp"

namespace zorv::json {

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new code that still lacks its phrase.
std::string_view syntax_text(Syntax code) {
    switch (code) {
        case Syntax::eof_list:
            return "EOF while parsing a list";
        case Syntax::eof_object:
            return "EOF while parsing an object";
        case Syntax::eof_string:
            return "EOF while parsing a string";
        case Syntax::eof_value:
            return "EOF while parsing a value";
        case Syntax::expected_colon:
            return "expected `:`";
        case Syntax::expected_list_comma_or_end:
            return "expected `,` or `]`";
        case Syntax::expected_object_comma_or_end:
            return "expected `,` or `}`";
        case Syntax::expected_ident:
            return "expected ident";
        case Syntax::expected_value:
            return "expected value";
        case Syntax::expected_double_quote:
            return "expected `\"`";
        case Syntax::invalid_escape:
            return "invalid escape";
        case Syntax::invalid_number:
            return "invalid number";
        case Syntax::number_out_of_range:
            return "number out of range";
        case Syntax::invalid_unicode_code_point:
            return "invalid unicode code point";
        case Syntax::control_character:
            return "control character (\\u0000-\\u001F) found while parsing a string";
        case Syntax::key_must_be_a_string:
            return "key must be a string";
        case Syntax::lone_leading_surrogate:
            return "lone leading surrogate in hex escape";
        case Syntax::trailing_comma:
            return "trailing comma";
        case Syntax::trailing_characters:
            return "trailing characters";
        case Syntax::unexpected_end_of_hex_escape:
            return "unexpected end of hex escape";
        case Syntax::recursion_limit_exceeded:
            return "recursion limit exceeded";
    }
    // Reached only by a value that matches none of the cases above, such as an integer cast to the
    // enum.
    return "invalid JSON";
}

std::string Error::text() const {
    if (!positioned) return message;
    std::string out = message;
    out += " at line ";
    append_unsigned(out, line);
    out += " column ";
    append_unsigned(out, column);
    return out;
}

}  // namespace zorv::json
