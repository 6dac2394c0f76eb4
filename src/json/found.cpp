/*
 * Words the value that was found for use in a read error, and puts such wording together with what
 * was expected. The number, string and boolean functions each give a kind followed by the value,
 * which a caller can pass as `found` to invalid_type. Strings are escaped so that control
 * characters show up in the message instead of acting on it.
 */
#include "json/found.hpp"

#include "json/number_form.hpp"

namespace zorv::json {

std::string found_number(const Number& number) {
    std::string out;
    switch (number.kind) {
        case Number::Kind::unsigned_int:
            out = "integer `";
            append_unsigned(out, number.u);
            break;
        case Number::Kind::signed_int:
            out = "integer `";
            append_signed(out, number.i);
            break;
        case Number::Kind::floating:
            out = "floating point `";
            append_plain_number(out, number.d);
            break;
    }
    out += '`';
    return out;
}

std::string found_string(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out = "string \"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        unsigned code = c;
        // C1 controls are two bytes in UTF-8: C2 80 .. C2 9F.
        const bool c1 = c == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (c1) code = static_cast<unsigned char>(text[++i]);
        switch (code) {
            case '"':
                out += "\\\"";
                // Inside the switch, continue goes on to the next byte of the text and skips the
                // general escape below.
                continue;
            case '\\':
                out += "\\\\";
                continue;
            case '\t':
                out += "\\t";
                continue;
            case '\n':
                out += "\\n";
                continue;
            case '\r':
                out += "\\r";
                continue;
            case 0:
                out += "\\0";
                continue;
            default:
                break;
        }
        if (code < 0x20 || code == 0x7F || c1) {
            out += "\\u{";
            if (code >= 0x10) out += hex[code >> 4];
            out += hex[code & 0xF];
            out += '}';
        } else {
            // Other bytes are copied one by one, which carries longer UTF-8 sequences through
            // unchanged.
            out += static_cast<char>(c);
        }
    }
    out += '"';
    return out;
}

std::string found_boolean(bool value) {
    return value ? "boolean `true`" : "boolean `false`";
}

std::string invalid_type(std::string_view found, std::string_view expected) {
    std::string out = "invalid type: ";
    out += found;
    out += ", expected ";
    out += expected;
    return out;
}

std::string invalid_length(std::size_t length, std::string_view expected) {
    std::string out = "invalid length ";
    append_unsigned(out, length);
    out += ", expected ";
    out += expected;
    return out;
}

}  // namespace zorv::json
