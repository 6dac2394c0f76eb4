/*
 * Reads, skips and checks JSON values in a text held in memory. The readers share one cursor,
 * index_, and answer false after recording a fault, which take_error turns into a line and column.
 * Quick routes such as read_double's own or structure_end handle common text and leave the rest to
 * slower code that settles the result and the place of the error. skip_structure looks just for a
 * value's end, while skip_value checks the grammar all the way down. Several readers look at
 * text_[index_] at once, so callers must make sure a byte is there.
 */
#include "json/text_reader.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "json/exact_powers.hpp"
#include "json/found.hpp"
#include "json/string_scan.hpp"
#include "json/structure_scan.hpp"
#include "text/utf8.hpp"

namespace zorv::json {
namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Picks the shortest form: 0xE9 needs two bytes, 0xC0 | 3 and 0x80 | 0x29, giving C3 A9.
// Surrogates are not caught here; read_escape sorts them out before it calls.
void append_utf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Whether a decimal token that from_chars found out of range is too large
// (rather than too small): the power of ten of its first non-zero digit.
bool overflows(std::string_view token) {
    std::size_t i = token.front() == '-' ? 1 : 0;
    long long whole_digits = 0;    // digits before the point
    long long first_whole = -1;    // index of the first non-zero whole digit
    long long first_fraction = 0;  // place of the first non-zero fraction digit
    long long fraction_place = 0;
    bool in_fraction = false;
    for (; i < token.size() && token[i] != 'e' && token[i] != 'E'; ++i) {
        if (token[i] == '.') {
            in_fraction = true;
        } else if (!in_fraction) {
            if (first_whole < 0 && token[i] != '0') first_whole = whole_digits;
            ++whole_digits;
        } else {
            ++fraction_place;
            if (first_fraction == 0 && token[i] != '0') first_fraction = fraction_place;
        }
    }
    // 1234.5 gives 3 and 0.001 gives -3. Since the token is known to be out of range, the sign of
    // this power plus the exponent settles which way: 1e400 gives 400, too large, and 0.001e-400
    // gives -403, too small.
    const long long power = first_whole >= 0 ? whole_digits - 1 - first_whole : -first_fraction;
    long long exponent = 0;
    if (i < token.size()) {
        ++i;
        bool negative = false;
        if (token[i] == '+' || token[i] == '-') negative = token[i++] == '-';
        // The exponent stops growing once it has reached a thousand million, so a long run of
        // digits cannot overflow it, and its sign still decides.
        for (; i < token.size(); ++i)
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (token[i] - '0');
        if (negative) exponent = -exponent;
    }
    return power + exponent > 0;
}

}  // namespace

double Number::as_double() const {
    switch (kind) {
        case Kind::unsigned_int:
            // Whole numbers beyond 2^53 may be rounded here, as a double has no room for all their
            // digits.
            return static_cast<double>(u);
        case Kind::signed_int:
            return static_cast<double>(i);
        case Kind::floating:
            return d;
    }
    return d;
}

// The byte is shown but not consumed; the caller moves index_ past it.
bool TextReader::peek_value(char& next) {
    const auto c = peek_ws();
    if (!c) return fail_syntax_at_next(Syntax::eof_value);
    next = *c;
    return true;
}

bool TextReader::fail_at(std::string message, std::size_t offset) {
    // The first fault stands, and later ones met while unwinding are dropped. The answer is false
    // in either case, so callers can return it directly.
    if (failed_) return false;
    failed_ = true;
    placed_ = true;
    error_message_ = std::move(message);
    error_offset_ = offset;
    return false;
}

bool TextReader::fail_syntax_at_next(Syntax code) {
    // Counts the byte at the cursor as part of the way to the fault, for bytes looked at but not
    // yet consumed. With the cursor at 3 the offset is 4, or the text's length if that is less.
    return fail_at(std::string(syntax_text(code)), std::min(index_ + 1, text_.size()));
}

bool TextReader::fail_syntax_here(Syntax code) {
    // For faults found after the offending byte was consumed, so index_ already lies past it.
    return fail_at(std::string(syntax_text(code)), index_);
}

bool TextReader::fail_message_here(std::string message) {
    return fail_at(std::move(message), index_);
}

bool TextReader::fail_message(std::string message) {
    if (failed_) return false;
    failed_ = true;
    // No place is fixed yet: take_error uses the cursor as it stands when called, so moving it in
    // between moves the reported place.
    placed_ = false;
    error_message_ = std::move(message);
    return false;
}

Error TextReader::take_error() {
    const std::size_t offset = placed_ ? error_offset_ : index_;
    Error error;
    error.message = std::move(error_message_);
    error.positioned = true;
    error.line = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text_[i] == '\n') {
            ++error.line;
            error.column = 0;
        } else {
            ++error.column;
        }
    }
    return error;
}

bool TextReader::read_ident_in_steps(std::string_view rest) {
    for (const char expected : rest) {
        if (index_ == text_.size()) return fail_syntax_here(Syntax::eof_value);
        // The byte is consumed before it is compared, so the fault lies just past the wrong
        // letter. "tru" at the end of the text is an early end, "trux" a wrong word.
        if (text_[index_++] != expected) return fail_syntax_here(Syntax::expected_ident);
    }
    return true;
}

bool TextReader::read_hex4(std::uint16_t& value) {
    value = 0;
    for (int k = 0; k < 4; ++k) {
        if (index_ == text_.size()) return fail_syntax_here(Syntax::eof_string);
        const int digit = hex_value(text_[index_++]);
        if (digit < 0) return fail_syntax_here(Syntax::invalid_escape);
        // Four hexadecimal digits fill the 16 bits exactly, so nothing is cut off: 00e9 gives 233.
        value = static_cast<std::uint16_t>(value * 16 + digit);
    }
    return true;
}

bool TextReader::read_escape(std::string& out) {
    // The backslash has been consumed already, and this takes the byte after it.
    if (index_ == text_.size()) return fail_syntax_here(Syntax::eof_string);
    switch (text_[index_++]) {
        case '"':
            out += '"';
            return true;
        case '\\':
            out += '\\';
            return true;
        case '/':
            out += '/';
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            return fail_syntax_here(Syntax::invalid_escape);
    }
    std::uint16_t first = 0;
    if (!read_hex4(first)) return false;
    // A trailing surrogate cannot come first; it is reported with the same code as a bad second
    // half.
    if (first >= 0xDC00 && first <= 0xDFFF) return fail_syntax_here(Syntax::lone_leading_surrogate);
    if (first < 0xD800 || first > 0xDBFF) {
        append_utf8(out, first);
        return true;
    }
    // A leading surrogate must be followed by an escaped trailing one.
    for (const char expected : {'\\', 'u'}) {
        if (index_ == text_.size()) return fail_syntax_here(Syntax::eof_string);
        if (text_[index_++] != expected)
            return fail_syntax_here(Syntax::unexpected_end_of_hex_escape);
    }
    std::uint16_t second = 0;
    if (!read_hex4(second)) return false;
    if (second < 0xDC00 || second > 0xDFFF) return fail_syntax_here(Syntax::lone_leading_surrogate);
    append_utf8(out, 0x10000u + ((static_cast<std::uint32_t>(first) - 0xD800u) << 10) +
                         (static_cast<std::uint32_t>(second) - 0xDC00u));
    return true;
}

// Without escapes the view points into the text and nothing is copied; otherwise it points into
// scratch, and holds until scratch changes. The cursor must be at the opening quote.
bool TextReader::read_string_view(std::string_view& view, std::string& scratch) {
    ++index_;  // the opening quotation mark
    const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data());
    unsigned seen = 0;  // the bits of every byte of the run: bit 7 means non-ASCII
    std::size_t run = plain_run_end(bytes, index_, text_.size(), seen);
    if (run < text_.size() && text_[run] == '"') {
        view = text_.substr(index_, run - index_);
        // Moved before the UTF-8 check, so a bad string is reported just past its closing quote.
        index_ = run + 1;
        // Invalid UTF-8 never reaches a record or a reply.
        if ((seen & 0x80) && !text::is_valid_utf8(view))
            return fail_syntax_here(Syntax::invalid_unicode_code_point);
        return true;
    }
    scratch.clear();
    // Bad UTF-8 is remembered and not reported until the closing quote, so a syntax fault later in
    // the same string is reported instead.
    bool valid = true;
    while (true) {
        const std::string_view plain = text_.substr(index_, run - index_);
        // Each plain run can be checked alone: a backslash is ASCII and cannot be part of a longer
        // sequence, so a character split by an escape is invalid in its own piece.
        if ((seen & 0x80) && valid && !text::is_valid_utf8(plain)) valid = false;
        scratch.append(plain);
        index_ = run;
        if (index_ == text_.size()) return fail_syntax_here(Syntax::eof_string);
        const char c = text_[index_++];
        if (c == '"') break;
        // The scan stops at a quote, a backslash or a control character, and the first two are
        // dealt with by now.
        if (c != '\\') return fail_syntax_here(Syntax::control_character);
        if (!read_escape(scratch)) return false;
        // Each run starts with clear bits, so an earlier non-ASCII run does not force a check of a
        // later plain one.
        seen = 0;
        run = plain_run_end(bytes, index_, text_.size(), seen);
    }
    if (!valid) return fail_syntax_here(Syntax::invalid_unicode_code_point);
    view = scratch;
    return true;
}

bool TextReader::read_string(std::string& out) {
    std::string_view view;
    if (!read_string_view(view, out)) return false;
    // The string itself serves as scratch. When escapes were decoded the view already lies in it,
    // and only a view into the text needs copying.
    if (view.data() != out.data()) out.assign(view);
    return true;
}

bool TextReader::read_number(Number& out) {
    const std::size_t start = index_;
    const bool negative = text_[index_] == '-';
    if (negative) ++index_;
    if (index_ == text_.size()) return fail_syntax_here(Syntax::eof_value);
    // The digits are gathered as they pass (the first 19 of them) so most
    // numbers need no second look.
    std::uint64_t mantissa = 0;
    int digit_count = 0;
    const auto take_digits = [&] {
        while (index_ < text_.size() && is_digit(text_[index_])) {
            // Later digits are counted but not added, so the mantissa cannot overflow; digit_count
            // then sends such numbers to a slower route.
            if (digit_count < 19)
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(text_[index_] - '0');
            ++digit_count;
            ++index_;
        }
    };
    const char first = text_[index_];
    // The zero is not counted as a digit, so 0.001 has three digits and mantissa 1. In 01 the
    // fault is placed at the 1.
    if (first == '0') {
        ++index_;
        if (index_ < text_.size() && is_digit(text_[index_]))
            return fail_syntax_at_next(Syntax::invalid_number);
    } else if (is_digit(first)) {
        take_digits();
    } else {
        ++index_;
        return fail_syntax_here(Syntax::invalid_number);
    }
    bool whole = true;
    int fraction_digits = 0;
    // Kept apart because the fraction's digits go on filling the same mantissa: 12.5 ends with
    // whole_part 12 and mantissa 125.
    const std::uint64_t whole_part = mantissa;
    if (index_ < text_.size() && text_[index_] == '.') {
        whole = false;
        ++index_;
        const int before = digit_count;
        take_digits();
        fraction_digits = digit_count - before;
        // "1." at the end of the text is an early end, while "1.x" is an invalid number.
        if (fraction_digits == 0)
            return fail_syntax_at_next(index_ == text_.size() ? Syntax::eof_value
                                                              : Syntax::invalid_number);
    }
    int exponent = 0;
    int exponent_digits = 0;
    if (index_ < text_.size() && (text_[index_] == 'e' || text_[index_] == 'E')) {
        whole = false;
        ++index_;
        bool exponent_negative = false;
        if (index_ < text_.size() && (text_[index_] == '+' || text_[index_] == '-'))
            exponent_negative = text_[index_++] == '-';
        if (index_ == text_.size()) return fail_syntax_here(Syntax::eof_value);
        if (!is_digit(text_[index_++])) return fail_syntax_here(Syntax::invalid_number);
        // The first digit was consumed so that a fault would be placed past a wrong byte; stepping
        // back lets the loop count it like the others.
        --index_;
        while (index_ < text_.size() && is_digit(text_[index_])) {
            // Only four digits are gathered, which keeps the exponent small. A longer one is
            // barred from the quick route below and parsed again from the token.
            if (exponent_digits++ < 4) exponent = exponent * 10 + (text_[index_] - '0');
            ++index_;
        }
        if (exponent_negative) exponent = -exponent;
    }
    if (whole && digit_count <= 19) {
        // 19 digits always fit 64 bits; 20 may not, and go the long way.
        if (!negative) {
            out = {Number::Kind::unsigned_int, mantissa, 0, 0};
            return true;
        }
        constexpr std::uint64_t limit = std::uint64_t{1} << 63;
        // -0 is left out because a signed integer would lose its sign; it goes on and becomes the
        // floating value -0.0. The lowest 64-bit value is given directly, as its magnitude 2^63
        // does not fit a positive signed integer.
        if (mantissa != 0 && mantissa <= limit) {
            const auto value = mantissa == limit ? std::numeric_limits<std::int64_t>::min()
                                                 : -static_cast<std::int64_t>(mantissa);
            out = {Number::Kind::signed_int, 0, value, 0};
            return true;
        }
    }
    const std::string_view token = text_.substr(start, index_ - start);
    // 18446744073709551615, the largest unsigned 64-bit value, has 20 digits. Larger numbers, and
    // negative ones of this length, go on to become floating values.
    if (whole && digit_count == 20) {
        std::uint64_t magnitude = 0;
        const auto digits = token.substr(negative ? 1 : 0);
        const auto [ptr, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
        if (ec == std::errc() && !negative) {
            out = {Number::Kind::unsigned_int, magnitude, 0, 0};
            return true;
        }
    }
    // Up to 15 digits and a power of ten up to 22 make one correctly rounded
    // operation on two exact doubles.
    const int power = exponent - fraction_digits;
    // 12.5 has mantissa 125 and power -1, so it is 125 / 10. Fifteen digits stay below 2^53, and a
    // longer exponent is kept out because its gathered value is incomplete.
    if (digit_count <= 15 && exponent_digits <= 4 && power >= -largest_exact_power &&
        power <= largest_exact_power) {
        double value = static_cast<double>(mantissa);
        // A fraction of zeros, as whole quantities are written ("12.0"), is
        // the whole part exactly: no division needed.
        if (exponent == 0 &&
            mantissa == whole_part * whole_powers_of_ten[static_cast<std::size_t>(fraction_digits)])
            value = static_cast<double>(whole_part);
        else
            value = power < 0 ? value / exact_powers[-power] : value * exact_powers[power];
        // The sign is applied last, so -0.0 keeps it.
        out = {Number::Kind::floating, 0, 0, negative ? -value : value};
        return true;
    }
    double value = 0;
    const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec == std::errc::result_out_of_range) {
        if (overflows(token)) return fail_syntax_here(Syntax::number_out_of_range);
        // Too small to represent is no fault: the number becomes a zero with its own sign.
        value = negative ? -0.0 : 0.0;
    } else if (ec != std::errc() || ptr != token.data() + token.size() || !std::isfinite(value)) {
        return fail_syntax_here(Syntax::number_out_of_range);
    }
    out = {Number::Kind::floating, 0, 0, value};
    return true;
}

bool TextReader::read_double(double& out) {
    // A plain decimal whose digits make a whole number doubles hold exactly,
    // over a power of ten they hold exactly, is one correctly rounded
    // division: the project's numbers nearly all are. Anything else, faults
    // included, goes the general way from the start.
    const char* const begin = text_.data() + index_;
    const char* const end = text_.data() + text_.size();
    const char* p = begin;
    const bool negative = *p == '-';
    if (negative) ++p;
    std::uint64_t mantissa = 0;
    const auto take_digits = [&] {
        const char* const first = p;
        // The sum may wrap on a very long run. That does no harm, because more than 19 digits in
        // all fail the test below and the mantissa is dropped.
        while (p < end && is_digit(*p))
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p++ - '0');
        return p - first;
    };
    // A leading zero stands alone; the general route refuses more digits.
    const auto whole_digits = p < end && *p == '0' ? (++p, 1) : take_digits();
    const std::uint64_t whole_part = mantissa;
    std::ptrdiff_t fraction_digits = 0;
    if (p < end && *p == '.') {
        ++p;
        fraction_digits = take_digits();
    }
    constexpr std::uint64_t exact_limit = std::uint64_t{1} << 53;
    // A lone minus has no whole digit, and "1." ends on the point; both go to read_number for
    // their errors. At least one whole digit among at most 19 leaves up to 18 for the fraction,
    // which bounds the index into the power tables.
    const bool plain = whole_digits > 0 && p[-1] != '.' &&
                       (p == end || (!is_digit(*p) && *p != '.' && *p != 'e' && *p != 'E')) &&
                       whole_digits + fraction_digits <= 19 && mantissa <= exact_limit;
    if (!plain) {
        Number number;
        if (!read_number(number)) return false;
        out = number.as_double();
        return true;
    }
    // A fraction of zeros, as whole quantities are written ("12.0"), is the
    // whole part exactly: no division needed.
    double value = static_cast<double>(whole_part);
    // 12.50 has mantissa 1250 against 12 * 100, so it is divided, 1250 / 100; for 12.00 both are
    // 1200 and the whole part stands.
    if (mantissa != whole_part * whole_powers_of_ten[static_cast<std::size_t>(fraction_digits)])
        value = static_cast<double>(mantissa) / exact_powers[fraction_digits];
    out = negative ? -value : value;
    index_ += static_cast<std::size_t>(p - begin);
    return true;
}

namespace {

// The bytes that matter when only the end of a container is sought.
constexpr auto container_marks = [] {
    std::array<bool, 256> marks{};
    for (const char c : {'"', '[', ']', '{', '}'})
        marks[static_cast<unsigned char>(c)] = true;
    return marks;
}();

}  // namespace

// Moves past one value without checking its content; inside an array or object even brackets of
// the wrong kind count. The cursor must be on the value's first byte, with no white space before
// it.
bool TextReader::skip_structure() {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data());
    const std::size_t size = text_.size();
    const auto skip_string = [&] {
        ++index_;  // the opening quotation mark
        while (true) {
            unsigned seen = 0;
            index_ = plain_run_end(bytes, index_, size, seen);
            // A string that never closes leaves the cursor at the end of the text and fails there.
            if (index_ >= size) return fail_syntax_here(Syntax::eof_string);
            if (text_[index_] == '"') break;
            // An escape takes the byte after it, if the text has one; or a
            // control character.
            index_ = std::min(size, index_ + (text_[index_] == '\\' ? 2u : 1u));
        }
        ++index_;
        return true;
    };
    const char first = text_[index_];
    if (first == '"') return skip_string();
    // Any other bytes pass as a scalar. At a comma or closing bracket the cursor does not move and
    // the answer is still true, so TextItems::next compares the offset to notice a missing value.
    if (first != '[' && first != '{') {
        // A scalar ends where the next member or element begins.
        while (index_ < size) {
            const char c = text_[index_];
            if (c == ',' || c == ']' || c == '}' || c == ' ' || c == '\n' || c == '\t' || c == '\r')
                break;
            ++index_;
        }
        return true;
    }
    // Closed containers end where the fast scan says; unclosed text goes on
    // byte by byte from the same start, to fail where the readers fail.
    if (const auto end = structure_end(bytes, size, index_)) {
        index_ = *end;
        return true;
    }
    // The scan begins on an opening bracket, so depth is at least 1 before any closing one is met
    // and cannot wrap. Text ending inside a string fails as eof_string, and elsewhere as
    // eof_value.
    std::size_t depth = 0;
    while (true) {
        while (index_ < size && !container_marks[bytes[index_]])
            ++index_;
        if (index_ == size) return fail_syntax_here(Syntax::eof_value);
        const char c = text_[index_];
        if (c == '"') {
            if (!skip_string()) return false;
            continue;
        }
        ++index_;
        if (c == '[' || c == '{') {
            ++depth;
        } else if (--depth == 0) {
            return true;
        }
    }
}

bool TextReader::skip_number() {
    // A plain whole number of up to 300 digits, without a leading zero, can
    // be skipped by scanning; anything else is read to check it.
    const std::size_t first_digit = index_ + (text_[index_] == '-' ? 1 : 0);
    std::size_t end = first_digit;
    while (end < text_.size() && is_digit(text_[end]))
        ++end;
    const std::size_t digits = end - first_digit;
    const bool whole =
        end == text_.size() || (text_[end] != '.' && text_[end] != 'e' && text_[end] != 'E');
    // 300 digits stay below 10^300, within a double's range, so read_number could not find such a
    // number out of range. A lone 0 passes here, while 012 goes to read_number and is refused.
    if (whole && digits >= 1 && digits <= 300 && (digits == 1 || text_[first_digit] != '0')) {
        index_ = end;
        return true;
    }
    Number ignored;
    return read_number(ignored);
}

bool TextReader::enter() {
    // The last unit of depth is never spent: with 3 left, two nested containers open and the third
    // is refused. A refusal restores the count and leaves the bracket unconsumed, so the error
    // points at it.
    if (--remaining_depth_ == 0) {
        ++remaining_depth_;
        return fail_syntax_at_next(Syntax::recursion_limit_exceeded);
    }
    ++index_;
    return true;
}

// Called where no further element is wanted. A comma is stepped over to see what follows: in [1,]
// the fault is a trailing comma placed at the bracket, in [1,2] trailing characters placed at the
// 2.
bool TextReader::end_array() {
    const auto c = peek_ws();
    if (!c) return fail_syntax_at_next(Syntax::eof_list);
    if (*c == ']') {
        ++index_;
        return true;
    }
    if (*c == ',') {
        ++index_;
        const auto after = peek_ws();
        return fail_syntax_at_next(after == ']' ? Syntax::trailing_comma
                                                : Syntax::trailing_characters);
    }
    return fail_syntax_at_next(Syntax::trailing_characters);
}

bool TextReader::end_object() {
    const auto c = peek_ws();
    if (!c) return fail_syntax_at_next(Syntax::eof_object);
    if (*c == '}') {
        ++index_;
        return true;
    }
    // Unlike end_array this does not look past the comma, so the fault is placed at the comma
    // itself.
    return fail_syntax_at_next(*c == ',' ? Syntax::trailing_comma : Syntax::trailing_characters);
}

void TextReader::settle_after_fault(char closer) {
    // Matters for a fault from fail_message, whose place is wherever the cursor ends up; a fault
    // with a fixed place keeps it. If another byte comes next it is left unconsumed.
    if (peek_ws() == closer) ++index_;
}

bool TextReader::finish() {
    // White space may follow the value, and nothing else.
    if (peek_ws()) return fail_syntax_at_next(Syntax::trailing_characters);
    return true;
}

bool TextReader::fail_invalid_type(std::string_view expected) {
    std::string found;
    // A scalar is read to its end so the message can tell what was found, and a syntax fault
    // inside it is reported instead of the wrong type. Arrays and objects are not entered, so the
    // error lies just before their bracket.
    switch (text_[index_]) {
        case 'n':
            ++index_;
            if (!read_ident("ull")) return false;
            found = "null";
            break;
        case 't':
            ++index_;
            if (!read_ident("rue")) return false;
            found = found_boolean(true);
            break;
        case 'f':
            ++index_;
            if (!read_ident("alse")) return false;
            found = found_boolean(false);
            break;
        case '"': {
            std::string text;
            if (!read_string(text)) return false;
            found = found_string(text);
            break;
        }
        case '[':
            found = "sequence";
            break;
        case '{':
            found = "map";
            break;
        default: {
            if (text_[index_] != '-' && !is_digit(text_[index_]))
                return fail_syntax_at_next(Syntax::expected_value);
            Number number;
            if (!read_number(number)) return false;
            found = found_number(number);
        }
    }
    return fail_message_here(invalid_type(found, expected));
}

bool TextReader::skip_value() {
    // Open containers, innermost last: a plain stack instead of recursion, so
    // a value nested a million deep costs a million bytes and no stack frames.
    std::string open;
    // Shared by all strings and keys of the value, so its memory is reused from one to the next.
    std::string scratch;
    while (true) {
        char c = 0;
        if (!peek_value(c)) return false;
        bool opened = false;
        switch (c) {
            case 'n':
                ++index_;
                if (!read_ident("ull")) return false;
                break;
            case 't':
                ++index_;
                if (!read_ident("rue")) return false;
                break;
            case 'f':
                ++index_;
                if (!read_ident("alse")) return false;
                break;
            case '"': {
                std::string_view ignored;
                if (!read_string_view(ignored, scratch)) return false;
                break;
            }
            case '[':
            case '{':
                ++index_;
                open += c;
                opened = true;
                break;
            default: {
                // A closing bracket after a comma also ends up here: in [1,] the ] is met where a
                // value must begin.
                if (c != '-' && !is_digit(c)) return fail_syntax_at_next(Syntax::expected_value);
                if (!skip_number()) return false;
            }
        }
        // After a value (or an opening bracket): close what ends here, then
        // move on to the next element or member.
        bool accept_comma = !opened;
        while (true) {
            // With no container open the value is complete, and whatever follows it is left for
            // the caller.
            if (open.empty()) return true;
            const char frame = open.back();
            const auto next = peek_ws();
            if (!next)
                return fail_syntax_at_next(frame == '[' ? Syntax::eof_list : Syntax::eof_object);
            if (*next == ',' && accept_comma) {
                ++index_;
                break;
            }
            // The bracket must match the innermost container, so [1} falls through to the error
            // below instead of closing.
            if ((*next == ']' && frame == '[') || (*next == '}' && frame == '{')) {
                ++index_;
                open.pop_back();
                // A container just closed counts as a finished value of the one around it, so a
                // comma may follow.
                accept_comma = true;
                continue;
            }
            if (accept_comma)
                return fail_syntax_at_next(frame == '[' ? Syntax::expected_list_comma_or_end
                                                        : Syntax::expected_object_comma_or_end);
            break;
        }
        // Inside an object the key and colon are taken here, so the next round always starts at a
        // value. {"a":1,} fails at the brace, where a key must begin.
        if (!open.empty() && open.back() == '{') {
            const auto quote = peek_ws();
            if (!quote) return fail_syntax_at_next(Syntax::eof_object);
            if (*quote != '"') return fail_syntax_at_next(Syntax::key_must_be_a_string);
            std::string_view ignored;
            if (!read_string_view(ignored, scratch)) return false;
            const auto colon = peek_ws();
            if (!colon) return fail_syntax_at_next(Syntax::eof_object);
            if (*colon != ':') return fail_syntax_at_next(Syntax::expected_colon);
            ++index_;
        }
    }
}

}  // namespace zorv::json
