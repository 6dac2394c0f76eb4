/*
 * Checks, decodes, encodes and trims UTF-8 held in byte strings that may be malformed. The
 * scanning functions rest on read_sequence, which judges one sequence and says how many bytes it
 * covers; decode then turns a sequence already found well-formed into a code point.
 * valid_utf8_prefix adds quick paths for common text and falls back to the same check. The last
 * two functions touch ASCII letters only and leave other bytes alone.
 */
#include "text/utf8.hpp"

#include <cstdint>
#include <cstring>

namespace zorv::text {
namespace {

// How a sequence at i reads: `length` bytes when well-formed (0 when not),
// and `taken`, the bytes that belong to it either way (its maximal subpart
// when malformed: the lead byte and the continuation bytes that still fit).
struct Sequence {
    std::size_t length;
    // At least 1, so a loop advancing by it always moves on.
    std::size_t taken;
};

Sequence read_sequence(const unsigned char* s, std::size_t n, std::size_t i) {
    const unsigned c = s[i];
    if (c < 0x80) return {1, 1};
    std::size_t length = 0;
    // The narrowed ranges below shut out overlong forms (after E0 and F0), surrogates (after ED)
    // and code points above 10FFFF (after F4).
    unsigned low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        // A stray continuation byte, C0, C1 or anything from F5 up cannot start a sequence and
        // stands alone.
        return {0, 1};
    }
    for (std::size_t k = 1; k < length; ++k) {
        // The bound is tested before the byte is read. For E2 82 at the end of the text, k reaches
        // 2 and both bytes are taken as one malformed piece.
        if (i + k >= n) return {0, k};
        const unsigned byte = s[i + k];
        if (k == 1 ? byte < low || byte > high : byte < 0x80 || byte > 0xBF) return {0, k};
    }
    return {length, length};
}

// Length of the well-formed sequence at i, or 0 when it is malformed.
std::size_t sequence_length(const unsigned char* s, std::size_t n, std::size_t i) {
    return read_sequence(s, n, i).length;
}

std::uint32_t decode(const unsigned char* s, std::size_t length) {
    if (length == 1) return s[0];
    // The shift leaves the lead byte's payload bits: 1F for two bytes, 0F for three, 07 for four.
    // D8 A7 gives 18 hex, then 18 << 6 | 27 = 627 hex.
    std::uint32_t code = s[0] & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k)
        code = (code << 6) | (s[k] & 0x3Fu);
    return code;
}

}  // namespace

bool is_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// The index must be below text.size() on entry. A malformed sequence advances it by one byte, so
// E2 82 cut short yields U+FFFD twice, where with_replacement_characters writes it once.
char32_t next_code_point(std::string_view text, std::size_t& i) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t length = sequence_length(s, text.size(), i);
    if (length == 0) {
        ++i;
        return 0xFFFD;
    }
    const char32_t code = decode(s + i, length);
    i += length;
    return code;
}

void append_utf8(std::string& out, char32_t c) {
    // Surrogates and values past the Unicode range have no UTF-8 form, so U+FFFD is written and
    // the output stays well-formed.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Returns the index of the first malformed sequence, or the full size; the cut never falls inside
// a character.
std::size_t valid_utf8_prefix(std::string_view bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned c = s[i];
        if (c < 0x80) {
            ++i;
            // Runs of ASCII, eight bytes at a time.
            while (i + 8 <= n) {
                std::uint64_t word;
                // memcpy allows a read at any alignment. The mask tests the top bit of all eight
                // bytes, so byte order does not matter.
                std::memcpy(&word, s + i, 8);
                if (word & 0x8080808080808080ULL) break;
                i += 8;
            }
            continue;
        }
        // The two- and three-byte forms of most scripts (Arabic among them)
        // whose second byte may be any continuation byte, checked in place.
        const bool continues = i + 1 < n && (s[i + 1] & 0xC0) == 0x80;
        if (continues && c >= 0xC2 && c <= 0xDF) {
            i += 2;
            continue;
        }
        // E0 and ED are left out because their second byte has a narrower range; they go to the
        // full check below, as do four-byte forms.
        if (continues && c >= 0xE1 && c <= 0xEF && c != 0xED && i + 2 < n &&
            (s[i + 2] & 0xC0) == 0x80) {
            i += 3;
            continue;
        }
        const std::size_t length = sequence_length(s, n, i);
        if (length == 0) return i;
        i += length;
    }
    return i;
}

bool is_valid_utf8(std::string_view bytes) {
    return valid_utf8_prefix(bytes) == bytes.size();
}

std::string with_replacement_characters(std::string_view bytes) {
    std::size_t valid = valid_utf8_prefix(bytes);
    if (valid == bytes.size()) return std::string(bytes);
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    std::string out(bytes.substr(0, valid));
    for (std::size_t i = valid; i < bytes.size();) {
        // Advancing by taken gives one replacement per malformed piece: 61 E2 82 62 becomes a,
        // U+FFFD, b.
        const Sequence sequence = read_sequence(s, bytes.size(), i);
        if (sequence.length == 0) {
            out += "\xEF\xBF\xBD";
        } else {
            out.append(bytes, i, sequence.length);
        }
        i += sequence.taken;
    }
    return out;
}

std::size_t code_point_count(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const std::size_t length = sequence_length(s, text.size(), i);
        // A malformed byte counts as one, in step with how next_code_point advances.
        i += length == 0 ? 1 : length;
    }
    return count;
}

// The result is a view into the caller's bytes and lasts only as long as they do. Malformed bytes
// are not white space, so trimming stops at them.
std::string_view trim(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const auto ascii_space = [](unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); };
    // Most texts start and end with a plain ASCII character: nothing to trim.
    if (text.empty() || (s[0] < 0x80 && !ascii_space(s[0]) && s[text.size() - 1] < 0x80 &&
                         !ascii_space(s[text.size() - 1])))
        return text;
    std::size_t begin = 0;
    while (begin < text.size()) {
        if (s[begin] < 0x80) {
            if (!ascii_space(s[begin])) break;
            ++begin;
            continue;
        }
        const std::size_t length = sequence_length(s, text.size(), begin);
        if (length == 0 || !is_white_space(decode(s + begin, length))) break;
        begin += length;
    }
    std::size_t end = text.size();
    // For text that is all white space, begin has already reached the end, so this loop is skipped
    // and the result is empty.
    while (end > begin) {
        if (s[end - 1] < 0x80) {
            if (!ascii_space(s[end - 1])) break;
            --end;
            continue;
        }
        // Step back to the start of the last sequence (at most four bytes).
        std::size_t start = end - 1;
        while (start > begin && end - start < 4 && (s[start] & 0xC0) == 0x80)
            --start;
        // The sequence must fill the stretch exactly. In C2 A0 A0 the step back lands on C2, but
        // its sequence covers two of the three bytes, so the stray last byte stays.
        const std::size_t length = sequence_length(s, end, start);
        if (length != end - start || !is_white_space(decode(s + start, length))) break;
        end = start;
    }
    return text.substr(begin, end - begin);
}

bool is_blank(std::string_view text) {
    return trim(text).empty();
}

bool ascii_iequals(std::string_view a, std::string_view b) {
    // ASCII case changes never alter the length, so differing sizes settle it. Non-ASCII letters
    // must match byte for byte.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string ascii_lower(std::string_view text) {
    std::string out(text);
    // Bytes of multi-byte sequences fall outside A to Z whether char is signed or not, so UTF-8
    // text stays intact.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

}  // namespace zorv::text
