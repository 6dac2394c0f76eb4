#pragma once
// Finding the end of a plain run inside a JSON string: the bytes up to the
// next quotation mark, backslash or control character. Shared by the reader
// (where the run ends the string or an escape starts) and the writer (where
// a byte must be escaped).
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zorv::json {

inline constexpr auto string_stops = [] {
    std::array<bool, 256> stops{};
    for (int c = 0; c < 0x20; ++c)
        stops[static_cast<std::size_t>(c)] = true;
    stops['"'] = stops['\\'] = true;
    return stops;
}();

// The index of the first stop at or after `run` (or `size`): eight bytes at a
// time while none of them stops it, then byte by byte. `seen` gathers the
// bits of the bytes passed over; bit 7 set means some were not ASCII.
inline std::size_t plain_run_end(const unsigned char* bytes, std::size_t run, std::size_t size,
                                 unsigned& seen) {
    constexpr std::uint64_t ones = 0x0101010101010101ULL;
    constexpr std::uint64_t highs = 0x8080808080808080ULL;
    const auto has_zero = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
    std::uint64_t seen_words = 0;
    while (run + 8 <= size) {
        std::uint64_t word;
        std::memcpy(&word, bytes + run, 8);
        const std::uint64_t stops = has_zero(word ^ (ones * '"')) | has_zero(word ^ (ones * '\\')) |
                                    ((word - ones * 0x20) & ~word & highs);
        if (stops) break;
        seen_words |= word;
        run += 8;
    }
    if (seen_words & highs) seen |= 0x80;
    while (run < size && !string_stops[bytes[run]])
        seen |= bytes[run++];
    return run;
}

}  // namespace zorv::json
