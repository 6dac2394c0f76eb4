#include "json/structure_scan.hpp"

#include <bit>
#include <cstdint>
#include <utility>

#if defined(__SSE2__) || defined(_M_X64)
#define ZORV_STRUCTURE_SCAN_SSE2
#include <emmintrin.h>
#endif
#if defined(ZORV_STRUCTURE_SCAN_SSE2) && defined(__GNUC__) && defined(__x86_64__)
#define ZORV_STRUCTURE_SCAN_AVX2
#include <immintrin.h>
#endif

namespace zorv::json {
namespace {

// What the steps below answer when the closing bracket is not among their
// bytes, as no bracket ends at index 0. A plain index, unlike an optional,
// stays in registers from block to block.
constexpr std::size_t not_here = 0;

// What the scan carries from one byte, or one block, to the next.
struct ScanState {
    std::size_t depth = 0;
    bool in_string = false;
    bool escaped = false;  // the byte before was a backslash inside a string
};

// Byte by byte over bytes[begin, end): the index past the closing bracket.
std::size_t scan_bytes(const unsigned char* bytes, std::size_t begin, std::size_t end,
                       ScanState& state) {
    for (std::size_t i = begin; i < end; ++i) {
        const unsigned char c = bytes[i];
        if (state.escaped) {
            state.escaped = false;
        } else if (state.in_string) {
            state.escaped = c == '\\';
            state.in_string = c != '"';
        } else if (c == '"') {
            state.in_string = true;
        } else if (c == '[' || c == '{') {
            ++state.depth;
        } else if ((c == ']' || c == '}') && --state.depth == 0) {
            return i + 1;
        }
    }
    return not_here;
}

// The brackets of a block in order, for a block in which the depth may
// reach zero: the index past the closing bracket.
[[maybe_unused]] std::size_t walk_brackets(std::uint64_t opens, std::uint64_t closes,
                                           std::size_t start, ScanState& state) {
    for (std::uint64_t brackets = opens | closes; brackets != 0; brackets &= brackets - 1) {
        const int bit = std::countr_zero(brackets);
        if ((opens >> bit) & 1) {
            ++state.depth;
        } else if (--state.depth == 0) {
            return start + static_cast<std::size_t>(bit) + 1;
        }
    }
    return not_here;
}

#ifdef ZORV_STRUCTURE_SCAN_SSE2

constexpr std::size_t block_size = 64;

// The bytes of a block that matter, one bit per byte with bit 0 for its first.
struct BlockMasks {
    std::uint64_t quotes = 0;
    bool any_backslash = false;
    std::uint64_t opens = 0;
    std::uint64_t closes = 0;
};

BlockMasks classify(const unsigned char* block) {
    const auto load = [block](int part) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
    };
    const __m128i parts[4] = {load(0), load(1), load(2), load(3)};
    const auto where = [&parts](auto&& equal) {
        const auto part_bits = [&](int part) {
            const auto lanes = _mm_movemask_epi8(equal(parts[part]));
            return std::uint64_t{static_cast<std::uint32_t>(lanes)} << (16 * part);
        };
        return part_bits(0) | part_bits(1) | part_bits(2) | part_bits(3);
    };
    const auto equal_to = [](char c) {
        return [wanted = _mm_set1_epi8(c)](__m128i bytes) { return _mm_cmpeq_epi8(bytes, wanted); };
    };
    // `[` and `{`, like `]` and `}`, differ only in bit 0x20: setting it in
    // every byte lets one comparison find both of a pair.
    const auto paired_with = [](char c) {
        return [wanted = _mm_set1_epi8(c), pair_bit = _mm_set1_epi8(0x20)](__m128i bytes) {
            return _mm_cmpeq_epi8(_mm_or_si128(bytes, pair_bit), wanted);
        };
    };
    const auto is_backslash = equal_to('\\');
    const __m128i backslashes =
        _mm_or_si128(_mm_or_si128(is_backslash(parts[0]), is_backslash(parts[1])),
                     _mm_or_si128(is_backslash(parts[2]), is_backslash(parts[3])));
    return {
        .quotes = where(equal_to('"')),
        .any_backslash = _mm_movemask_epi8(backslashes) != 0,
        .opens = where(paired_with('{')),
        .closes = where(paired_with('}')),
    };
}

// Bit i set when an odd number of bits lie at or below it: with quotation
// marks, the bytes inside a string that was not open before the block.
std::uint64_t prefix_xor(std::uint64_t bits) {
    bits ^= bits << 1;
    bits ^= bits << 2;
    bits ^= bits << 4;
    bits ^= bits << 8;
    bits ^= bits << 16;
    bits ^= bits << 32;
    return bits;
}

// The bits set in each of two words. std::popcount becomes a library call
// where the processor's own instruction cannot be assumed, as on baseline
// x86-64; this counts both words side by side in one register instead.
std::pair<std::size_t, std::size_t> count_bits(std::uint64_t first, std::uint64_t second) {
    __m128i v = _mm_set_epi64x(static_cast<long long>(second), static_cast<long long>(first));
    const __m128i every_other_bit = _mm_set1_epi8(0x55);
    const __m128i bit_pairs = _mm_set1_epi8(0x33);
    const __m128i low_nibbles = _mm_set1_epi8(0x0F);
    v = _mm_sub_epi8(v, _mm_and_si128(_mm_srli_epi64(v, 1), every_other_bit));
    v = _mm_add_epi8(_mm_and_si128(v, bit_pairs), _mm_and_si128(_mm_srli_epi64(v, 2), bit_pairs));
    v = _mm_and_si128(_mm_add_epi8(v, _mm_srli_epi64(v, 4)), low_nibbles);
    // Each 64-bit half now holds eight byte counts, which this sums.
    v = _mm_sad_epu8(v, _mm_setzero_si128());
    return {static_cast<std::size_t>(_mm_cvtsi128_si32(v)),
            static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(v, v)))};
}

// A block without escapes: its strings follow from the quotation marks alone,
// and the brackets outside them move the depth.
std::size_t count_brackets(const BlockMasks& masks, std::size_t start, ScanState& state) {
    const std::uint64_t carried = state.in_string ? ~std::uint64_t{0} : 0;
    const std::uint64_t in_string = prefix_xor(masks.quotes) ^ carried;
    state.in_string = (in_string >> 63) != 0;
    const std::uint64_t opens = masks.opens & ~in_string;
    const std::uint64_t closes = masks.closes & ~in_string;
    const auto [close_count, open_count] = count_bits(closes, opens);
    if (close_count < state.depth) {  // the depth cannot reach zero here
        state.depth = state.depth - close_count + open_count;
        return not_here;
    }
    return walk_brackets(opens, closes, start, state);
}

// The block at bytes[start]: the index past the closing bracket.
std::size_t scan_block(const unsigned char* bytes, std::size_t start, ScanState& state) {
    const BlockMasks masks = classify(bytes + start);
    // Escapes are rare enough that placing them in bits would not pay.
    if (masks.any_backslash || state.escaped)
        return scan_bytes(bytes, start, start + block_size, state);
    return count_brackets(masks, start, state);
}

// Whole blocks from `start` on: the index past the closing bracket, or
// not_here with `start` at the first byte left over.
std::size_t scan_blocks(const unsigned char* bytes, std::size_t size, std::size_t& start,
                        ScanState& state) {
    for (; size - start >= block_size; start += block_size)
        if (const std::size_t end = scan_block(bytes, start, state); end != not_here) return end;
    return not_here;
}

#endif

#ifdef ZORV_STRUCTURE_SCAN_AVX2

// The same blocks with the wider comparisons, and the processor's own bit
// count and carry-less product for what the baseline does in steps; chosen
// when the program starts on a processor that has them.
#define ZORV_WIDE_TARGET __attribute__((target("avx2,popcnt,pclmul")))

// The bytes of the 64 in `low` and `high` equal to `wanted`, one bit each.
ZORV_WIDE_TARGET inline std::uint64_t equal_bits(__m256i low, __m256i high, __m256i wanted) {
    const auto lane_bits = [](int lanes) {
        return std::uint64_t{static_cast<std::uint32_t>(lanes)};
    };
    return lane_bits(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, wanted))) |
           lane_bits(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, wanted))) << 32;
}

ZORV_WIDE_TARGET std::size_t scan_blocks_wide(const unsigned char* bytes, std::size_t size,
                                              std::size_t& start, ScanState& state) {
    const __m256i quote = _mm256_set1_epi8('"');
    const __m256i backslash = _mm256_set1_epi8('\\');
    const __m256i open = _mm256_set1_epi8('{');
    const __m256i close = _mm256_set1_epi8('}');
    const __m256i pair_bit = _mm256_set1_epi8(0x20);  // as in classify
    const __m128i all_ones = _mm_set1_epi8(-1);
    for (; size - start >= block_size; start += block_size) {
        const auto* block = reinterpret_cast<const __m256i*>(bytes + start);
        const __m256i low = _mm256_loadu_si256(block);
        const __m256i high = _mm256_loadu_si256(block + 1);
        if (state.escaped || equal_bits(low, high, backslash) != 0) {
            if (const std::size_t end = scan_bytes(bytes, start, start + block_size, state);
                end != not_here)
                return end;
            continue;
        }
        // Bit i of the product is the parity of the quotation marks at or
        // below i: the bytes inside a string, as prefix_xor finds them.
        const std::uint64_t quotes = equal_bits(low, high, quote);
        const __m128i product =
            _mm_clmulepi64_si128(_mm_set_epi64x(0, static_cast<long long>(quotes)), all_ones, 0);
        const std::uint64_t carried = state.in_string ? ~std::uint64_t{0} : 0;
        const std::uint64_t in_string =
            static_cast<std::uint64_t>(_mm_cvtsi128_si64(product)) ^ carried;
        state.in_string = (in_string >> 63) != 0;
        const __m256i paired_low = _mm256_or_si256(low, pair_bit);
        const __m256i paired_high = _mm256_or_si256(high, pair_bit);
        const std::uint64_t opens = equal_bits(paired_low, paired_high, open) & ~in_string;
        const std::uint64_t closes = equal_bits(paired_low, paired_high, close) & ~in_string;
        const auto close_count = static_cast<std::size_t>(__builtin_popcountll(closes));
        if (close_count < state.depth) {
            state.depth =
                state.depth - close_count + static_cast<std::size_t>(__builtin_popcountll(opens));
            continue;
        }
        if (const std::size_t end = walk_brackets(opens, closes, start, state); end != not_here)
            return end;
    }
    return not_here;
}

bool wide_blocks_possible() {
    static const bool possible = __builtin_cpu_supports("avx2") &&
                                 __builtin_cpu_supports("popcnt") &&
                                 __builtin_cpu_supports("pclmul");
    return possible;
}

#endif

std::optional<std::size_t> scan_from(const unsigned char* bytes, std::size_t size, std::size_t open,
                                     bool wide) {
    ScanState state;
    std::size_t start = open;
#ifdef ZORV_STRUCTURE_SCAN_AVX2
    if (wide) {
        if (const std::size_t end = scan_blocks_wide(bytes, size, start, state); end != not_here)
            return end;
    }
#endif
#ifdef ZORV_STRUCTURE_SCAN_SSE2
    if (const std::size_t end = scan_blocks(bytes, size, start, state); end != not_here) return end;
#endif
    (void)wide;
    // What is left is shorter than a block (or, without SSE2, everything).
    if (const std::size_t end = scan_bytes(bytes, start, size, state); end != not_here) return end;
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> structure_end(const unsigned char* bytes, std::size_t size,
                                         std::size_t open) {
#ifdef ZORV_STRUCTURE_SCAN_AVX2
    return scan_from(bytes, size, open, wide_blocks_possible());
#else
    return scan_from(bytes, size, open, false);
#endif
}

std::optional<std::size_t> structure_end_on_baseline(const unsigned char* bytes, std::size_t size,
                                                     std::size_t open) {
    return scan_from(bytes, size, open, false);
}

}  // namespace zorv::json
