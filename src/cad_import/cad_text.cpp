/*
 * Brings raw drawing text to one normal form and reads numbers, cross sections and reinforcement
 * texts out of it. clean_cad_text is the common front: parse_section and parse_rebar start with
 * it, and parse_cad_number does so unless the text holds nothing but digits, points and signs.
 * Beneath them read_decimal does the conversion and lets infinity and NaN through, which the
 * finite variants refuse. The parsers give back either a value or a message quoting the caller's
 * text, trimmed but not cleaned. No state is kept between calls.
 */
#include "cad_import/cad_text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "text/case_map.hpp"
#include "text/message_fill.hpp"
#include "text/utf8.hpp"

namespace zorv::cad_import {
namespace {

// The one diameter sign left after folding; parse_rebar splits its text at this character.
constexpr char32_t diameter_sign = U'\u00D8';

// Both Arabic digit blocks run in order from zero, so the offset in the block is the digit: U+0665
// less U+0660 is 5, giving '5'. The decimal separator becomes a point and the thousands separator
// a comma, which parse_cad_number later erases.
char32_t folded_digit(char32_t c) {
    if (c >= 0x0660 && c <= 0x0669) return U'0' + (c - 0x0660);
    if (c >= 0x06F0 && c <= 0x06F9) return U'0' + (c - 0x06F0);
    if (c == 0x066B) return U'.';
    if (c == 0x066C) return U',';
    return c;
}

// Ø itself takes the default branch, being the target of the fold already. The Greek phi forms are
// included because drawings use them for a diameter.
char32_t folded_sign(char32_t c) {
    switch (c) {
        case 0x00D7:
            return U'X';
        case 0x00F8:
        case 0x03A6:
        case 0x03C6:
        case 0x03D5:
        case 0x2205:
        case 0x2300:
            return diameter_sign;
        default:
            return c;
    }
}

// Applies a fold to one code point at a time. A character the fold leaves alone is copied as its
// source bytes, not encoded again; `start` marks where it began, as next_code_point moves `i` on.
template <class Fold>
std::string fold_each(std::string_view text, Fold fold) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto start = i;
        const char32_t c = text::next_code_point(text, i);
        const char32_t folded = fold(c);
        if (folded == c)
            out.append(text, start, i - start);
        else
            text::append_utf8(out, folded);
    }
    return out;
}

// The search resumes behind the inserted text, so a replacement is not scanned again. `from` must
// not be empty: an empty pattern matches at every position and the loop would not end.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

// The value 0 to 15 of a hexadecimal digit in either case, or -1 for any other character.
int hex_value(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a' + 10);
    if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A' + 10);
    return -1;
}

// The formatting codes of multi-line text, in one pass.
std::string resolve_codes(std::string_view text) {
    // Decoded to code points first, so the look-ahead below can index characters rather than
    // bytes.
    std::u32string chars;
    chars.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        chars += text::next_code_point(text, i);
    std::string out;
    out.reserve(text.size());
    const std::size_t n = chars.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = chars[i];
        // Bare braces merely group formatted text and are dropped; escaped ones are kept by the
        // backslash cases below.
        if (c == U'{' || c == U'}') continue;
        if (c != U'\\') {
            text::append_utf8(out, c);
            continue;
        }
        // A backslash at the very end has no code after it and stays as text.
        if (i + 1 == n) {
            out += '\\';
            continue;
        }
        const char32_t code = chars[i + 1];
        switch (code) {
            case U'P':
            case U'N':
            case U'~':
                // Line breaks and the hard space turn into a plain space, so that words on both
                // sides stay apart. The extra step skips the code letter, and the loop's own step
                // skips the backslash.
                out += ' ';
                ++i;
                continue;
            case U'\\':
            case U'{':
            case U'}':
                text::append_utf8(out, code);
                ++i;
                continue;
            case U'K':
            case U'L':
            case U'O':
            case U'k':
            case U'l':
            case U'o':
                // These switches take no argument, so the two characters go and the text after
                // them stays. Left to the general rule below, they would swallow everything up to
                // the next ';'.
                ++i;
                continue;
            // Stacked text: both stacking marks '#' and '^' are written as a slash, so \S1#2;
            // gives 1/2.
            case U'S': {
                std::size_t j = i + 2;
                for (; j < n && chars[j] != U';'; ++j)
                    text::append_utf8(out, chars[j] == U'#' || chars[j] == U'^' ? U'/' : chars[j]);
                i = j;  // the ';' (or the end) is used up
                continue;
            }
            default:
                break;
        }
        // A character by its code, \U+ and four hex digits: the digits stand at i + 3 to i + 6,
        // hence the bound. If one of them is not hex, the text falls through to the general rule
        // below.
        if (code == U'U' && i + 6 < n && chars[i + 2] == U'+') {
            int value = 0;
            bool hex = true;
            for (std::size_t k = i + 3; k < i + 7; ++k) {
                const int digit = hex_value(chars[k]);
                if (digit < 0) hex = false;
                value = value * 16 + digit;
            }
            if (hex) {
                const auto point = static_cast<char32_t>(value);
                // Surrogate values are not characters and cannot be encoded in UTF-8; the code is
                // used up without output.
                if (point < 0xD800 || point > 0xDFFF) text::append_utf8(out, point);
                i += 6;
                continue;
            }
        }
        // Any other code runs to its ';'; without one only the two characters go.
        std::size_t end = i + 2;
        // With a ';' found, \H2.5;ABC leaves ABC.
        while (end < n && chars[end] != U';')
            ++end;
        i = end < n ? end : i + 1;
    }
    return out;
}

// A space is written just before the next visible character, not when white space is met. That
// drops trailing space without a second pass, and the test for an empty result drops leading
// space.
std::string collapse_white_space(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool pending_space = false;
    for (std::size_t i = 0; i < text.size();) {
        const auto start = i;
        const auto byte = static_cast<unsigned char>(text[i]);
        // ASCII bytes are taken directly; only longer sequences go through the decoder.
        const char32_t c = byte < 0x80 ? (++i, char32_t{byte}) : text::next_code_point(text, i);
        if (text::is_white_space(c)) {
            pending_space = !out.empty();
            continue;
        }
        if (pending_space) out += ' ';
        pending_space = false;
        out.append(text, start, i - start);
    }
    return out;
}

// ASCII digits only: other digits must have been folded before.
bool is_digit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

std::string number_message(std::string_view text) {
    return text::fill("ليس رقماً: «{}»", {text::trim(text)});
}

std::string section_message(std::string_view text) {
    return text::fill("القطاع غير مفهوم: «{}»", {text::trim(text)});
}

std::string rebar_message(std::string_view text) {
    return text::fill("نص التسليح غير مفهوم: «{}»", {text::trim(text)});
}

// Keeps overflowed numbers and the words INF and NAN out of sections and bar texts, whose range
// checks and arithmetic expect finite values.
std::optional<double> read_finite_decimal(std::string_view text) {
    auto value = read_decimal(text);
    if (value && !std::isfinite(*value)) return std::nullopt;
    return value;
}

// parse_rebar looks at neighbouring characters, which bytes would not allow: Ø takes two bytes in
// UTF-8.
std::u32string to_chars32(std::string_view text) {
    std::u32string chars;
    chars.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        chars += text::next_code_point(text, i);
    return chars;
}

// True when the suffix is the whole rest of the text from `pos`, not just its end. `pos` may equal
// the length but must not exceed it, or substr throws.
bool has_suffix(std::u32string_view chars, std::size_t pos, std::u32string_view suffix) {
    return chars.substr(pos) == suffix;
}

}  // namespace

std::string fold_digits(std::string_view text) {
    return fold_each(text, folded_digit);
}

std::string fold_signs(std::string_view text) {
    return fold_each(text, folded_sign);
}

// The order matters. Codes are resolved before upper-casing, because their letters are
// case-sensitive: \P is a line break while \p is another code. White space is collapsed last, as
// resolved codes can add spaces.
std::string clean_cad_text(std::string_view text) {
    // ASCII texts, the most common, have no digits or signs to fold.
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    std::string work = ascii ? std::string(text) : fold_digits(text);
    if (work.find('%') != std::string::npos) {
        // Both cases are listed because the text is not upper-cased yet. The diameter code becomes
        // Ø, while the codes in the loop below vanish, so 45%%D reads 45.
        replace_all(work, "%%c", "\u00D8");
        replace_all(work, "%%C", "\u00D8");
        for (const std::string_view code : {"%%d", "%%D", "%%p", "%%P"})
            replace_all(work, code, "");
    }
    if (work.find_first_of("\\{}") != std::string::npos) work = resolve_codes(work);
    if (!ascii) work = fold_signs(work);
    return collapse_white_space(text::to_upper(work));
}

// Checks the grammar by hand before the conversion, so that the accepted forms do not depend on
// what from_chars would take. Letters must be upper case already: 1E3 is read, 1e3 is not.
std::optional<double> read_decimal(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    // The sign is taken off here because from_chars does not accept a leading plus.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::string_view body = text.substr(i);
    if (body == "INF" || body == "INFINITY")
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    if (body == "NAN") return std::numeric_limits<double>::quiet_NaN();
    // Digits with an optional point, at least one digit in all.
    std::size_t digits = 0, point = std::string_view::npos, first_nonzero = std::string_view::npos;
    std::size_t j = 0;
    for (; j < body.size(); ++j) {
        const char c = body[j];
        if (c >= '0' && c <= '9') {
            // Remembered for the out-of-range case, where it gives the order of magnitude.
            if (c != '0' && first_nonzero == std::string_view::npos) first_nonzero = j;
            ++digits;
        } else if (c == '.' && point == std::string_view::npos) {
            point = j;
        } else {
            break;
        }
    }
    // Refuses an empty text, a lone sign and a lone point.
    if (digits == 0) return std::nullopt;
    const std::size_t mantissa_end = j;
    if (j < body.size()) {
        if (body[j] != 'E') return std::nullopt;
        ++j;
        if (j < body.size() && (body[j] == '+' || body[j] == '-')) ++j;
        const std::size_t exponent_start = j;
        while (j < body.size() && body[j] >= '0' && body[j] <= '9')
            ++j;
        // An exponent mark needs at least one digit, and nothing may follow the digits.
        if (j == exponent_start || j != body.size()) return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (end != body.data() + body.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // Too large or too small for a double: which, from the decimal
        // exponent of the first significant digit.
        if (first_nonzero == std::string_view::npos) {
            value = 0;
        } else {
            // The exponent is the power of ten for a mantissa written as 0.d: the 1 in 1E400 gives
            // 1, then 401, so infinity. In 0.001E-400 the 1 stands two zeros behind the point,
            // giving -2, then -402, so zero.
            const std::size_t whole_end = point == std::string_view::npos ? mantissa_end : point;
            long long exponent = first_nonzero < whole_end
                                     ? static_cast<long long>(whole_end - first_nonzero)
                                     : -static_cast<long long>(first_nonzero - whole_end - 1);
            if (mantissa_end < body.size()) {
                std::string_view e = body.substr(mantissa_end + 1);
                const bool minus = e.front() == '-';
                if (e.front() == '+' || e.front() == '-') e.remove_prefix(1);
                long long shift = 0;
                for (const char c : e) {
                    shift = shift * 10 + (c - '0');
                    // Ends the sum early so that a long run of exponent digits cannot overflow it.
                    if (shift > 100000) break;
                }
                exponent += minus ? -shift : shift;
            }
            value = exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        }
    }
    return negative ? -value : value;
}

// Accepts thousands commas: 1,250 reads as 1250. An empty text skips the short way and fails in
// read_decimal.
std::expected<double, std::string> parse_cad_number(std::string_view text) {
    // Plain digits, points and signs clean to themselves.
    if (!text.empty() && text.find_first_not_of("0123456789.+-") == std::string_view::npos) {
        if (auto value = read_decimal(text)) return *value;
        return std::unexpected(number_message(text));
    }
    std::string cleaned = clean_cad_text(text);
    // Done after cleaning, so that Arabic thousands separators, by then commas, go as well.
    std::erase(cleaned, ',');
    if (auto value = read_decimal(cleaned)) return *value;
    return std::unexpected(number_message(text));
}

std::expected<double, std::string> parse_finite_cad_number(std::string_view text) {
    auto value = parse_cad_number(text);
    if (value && !std::isfinite(*value)) return std::unexpected(number_message(text));
    return value;
}

// Removes the small binary errors that multiplying by 0.01 or 0.001 brings into metre values.
double round6(double value) {
    return std::round(value * 1000000.0) / 1000000.0;
}

// Width is the first number and depth the second, in the order written; neither may be zero or
// negative.
std::expected<SectionSize, std::string> parse_section(std::string_view text) {
    std::string work;
    for (const char c : clean_cad_text(text)) {
        if (c == ' ') continue;
        work += c == '*' ? 'X' : c;
    }
    // Removes unit letters at the end of the text, so that 20X60CM becomes 20X60 and both halves
    // read as plain numbers.
    while (work.ends_with("MM"))
        work.resize(work.size() - 2);
    while (work.ends_with("CM"))
        work.resize(work.size() - 2);
    const auto cut = work.find('X');
    // Exactly one X is required: three measures, or a single one, are refused.
    if (cut == std::string::npos || work.find('X', cut + 1) != std::string::npos)
        return std::unexpected(section_message(text));
    const auto first = read_finite_decimal(std::string_view(work).substr(0, cut));
    const auto second = read_finite_decimal(std::string_view(work).substr(cut + 1));
    if (!first || !second || *first <= 0 || *second <= 0)
        return std::unexpected(section_message(text));
    // The smaller number sets the unit for both. 0.2X0.6 is read as metres, 20X60 as centimetres
    // and 200X600 as millimetres, and all three give 0.2 by 0.6. The limits belong to the larger
    // unit: 5 is centimetres, 200 millimetres.
    const double smaller = std::min(*first, *second);
    SectionSize size;
    double factor = 1;
    if (smaller < 5) {
        size.unit = "م";
    } else if (smaller < 200) {
        size.unit = "سم";
        factor = 0.01;
    } else {
        size.unit = "مم";
        factor = 0.001;
    }
    size.width = round6(*first * factor);
    size.depth = round6(*second * factor);
    return size;
}

// A point cannot start the run, but several may stand inside it: 1.2.3 is taken whole and then
// fails to read. An empty result therefore means either no digit at `pos`, which stays, or a bad
// run, which is passed.
std::optional<double> take_number(std::u32string_view chars, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < chars.size() && (is_digit(chars[pos]) || (chars[pos] == U'.' && pos > start)))
        ++pos;
    if (pos == start) return std::nullopt;
    std::string run;
    for (std::size_t i = start; i < pos; ++i)
        run += static_cast<char>(chars[i]);
    return read_finite_decimal(run);
}

// Reads an optional count, the diameter sign, the diameter and an optional spacing, left to right.
// 2X5T16 gives multiplier 2, count 5 and diameter 16; T10@200 gives no count and spacing 200.
std::expected<RebarSpec, std::string> parse_rebar(std::string_view text) {
    std::u32string chars;
    for (const char32_t c : to_chars32(clean_cad_text(text)))
        if (c != U' ' && c != U'-') chars += c;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        const bool letter = c == U'T' || c == U'Y' || c == U'D' || c == U'R' || c == U'#';
        // A bar letter counts as the sign only with a digit right behind it and a fitting
        // neighbour in front, so letters inside words stay letters.
        if (letter && i + 1 < chars.size() && is_digit(chars[i + 1]) &&
            (i == 0 || is_digit(chars[i - 1]) || chars[i - 1] == U'X'))
            chars[i] = diameter_sign;
    }
    const auto sign = chars.find(diameter_sign);
    if (sign == std::u32string::npos) return std::unexpected(rebar_message(text));

    RebarSpec spec;
    // Everything before the first sign must be used up by the count; a leftover character refuses
    // the text.
    const std::u32string_view count_part = std::u32string_view(chars).substr(0, sign);
    if (!count_part.empty()) {
        std::size_t pos = 0;
        const auto a = take_number(count_part, pos);
        if (!a) return std::unexpected(rebar_message(text));
        if (pos < count_part.size() && count_part[pos] == U'X') {
            ++pos;
            const auto b = take_number(count_part, pos);
            if (!b) return std::unexpected(rebar_message(text));
            spec.multiplier = *a;
            spec.count = *b;
        } else {
            spec.count = *a;
        }
        if (pos != count_part.size()) return std::unexpected(rebar_message(text));
    }

    std::size_t pos = sign + 1;
    const auto dia = take_number(chars, pos);
    if (!dia) return std::unexpected(rebar_message(text));
    // Both limits are allowed, so 4 and 50 still pass.
    if (*dia < 4 || *dia > 50)
        return std::unexpected(text::fill("قطر غير منطقي ({}) في «{}»",
                                          {text::shortest_plain(*dia), text::trim(text)}));
    spec.dia = *dia;
    if (pos == chars.size()) return spec;
    if (chars[pos] != U'/' && chars[pos] != U'@') return std::unexpected(rebar_message(text));
    ++pos;

    double spacing = 0;
    if (has_suffix(chars, pos, U"M")) {
        // Bars per metre. No count, none at all, or so many that the spacing
        // rounds to nothing cannot be a mesh.
        if (!spec.count || *spec.count <= 0) return std::unexpected(rebar_message(text));
        // Whole millimetres: 5 bars per metre give 200, 7 give 143, while 3000 give 0 and are
        // refused below.
        spacing = std::round(1000.0 / *spec.count);
        if (!(spacing > 0) || !std::isfinite(spacing)) return std::unexpected(rebar_message(text));
        spec.notes.push_back(
            text::fill("{} أسياخ في المتر ← تباعد {} مم",
                       {text::shortest_plain(*spec.count), text::shortest_plain(spacing)}));
        // The number was bars per metre, not a total, so it must not remain as a count.
        spec.count.reset();
        spec.spacing = spacing;
        return spec;
    }
    const auto taken = take_number(chars, pos);
    if (!taken) return std::unexpected(rebar_message(text));
    spacing = *taken;
    if (has_suffix(chars, pos, U"CM")) {
        spacing *= 10;
        spec.notes.emplace_back("التباعد بالسنتيمتر");
    } else if (pos != chars.size() && !has_suffix(chars, pos, U"MM") &&
               !has_suffix(chars, pos, U"CC") && !has_suffix(chars, pos, U"C/C")) {
        return std::unexpected(rebar_message(text));
    }
    // Small spacings are taken as centimetres: T10@20 becomes 200 mm, with a note to tell the
    // user.
    if (spacing < 50) {
        spec.notes.push_back(
            text::fill("التباعد {} اعتُبر بالسنتيمتر ← {} مم",
                       {text::shortest_plain(spacing), text::shortest_plain(spacing * 10)}));
        spacing *= 10;
    }
    // A spacing of nothing means endless bars.
    if (!(spacing > 0) || !std::isfinite(spacing)) return std::unexpected(rebar_message(text));
    spec.spacing = spacing;
    return spec;
}

// NaN is spelled here and does not reach two_decimals.
std::string format_cad_number(double value) {
    if (std::isnan(value)) return "NaN";
    return text::two_decimals(value);
}

}  // namespace zorv::cad_import
