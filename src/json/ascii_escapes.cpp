#include "json/ascii_escapes.hpp"

#include <cstdint>
#include <cstring>

#include "json/writer.hpp"
#include "text/utf8.hpp"

namespace zorv::json {

namespace {

// The index of the first byte outside ASCII at or after `from`, or `size`:
// eight bytes at a time while they are all ASCII.
std::size_t ascii_run_end(const char* bytes, std::size_t from, std::size_t size) {
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    while (from + 8 <= size) {
        std::uint64_t word;
        std::memcpy(&word, bytes + from, 8);
        if (word & highs) break;
        from += 8;
    }
    while (from < size && static_cast<unsigned char>(bytes[from]) < 0x80)
        ++from;
    return from;
}

}  // namespace

std::optional<std::string> with_ascii_escapes(std::string_view text) {
    std::size_t from = 0;
    std::size_t stop = ascii_run_end(text.data(), 0, text.size());
    if (stop == text.size()) return std::nullopt;
    std::string out;
    // Arabic takes two bytes a letter and six escaped.
    out.reserve(text.size() + text.size() / 4);
    while (true) {
        out.append(text, from, stop - from);
        if (stop == text.size()) return out;
        const char32_t code = text::next_code_point(text, stop);
        if (code < 0x10000) {
            append_unicode_escape(out, code);
        } else {
            append_unicode_escape(out, 0xD800 + ((code - 0x10000) >> 10));
            append_unicode_escape(out, 0xDC00 + ((code - 0x10000) & 0x3FF));
        }
        from = stop;
        stop = ascii_run_end(text.data(), from, text.size());
    }
}

}  // namespace zorv::json
