#include "text/utf8.hpp"

#include <gtest/gtest.h>

namespace zorv::text {
namespace {

TEST(Utf8, ValidationRefusesMalformedForms) {
    struct Case {
        std::string_view text;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"abc", true},
        {"كلمة", true},
        {"\xF0\x9F\x98\x80", true},   // U+1F600
        {"\xC0\xAF", false},          // overlong "/"
        {"\xE0\x80\xAF", false},      // overlong "/"
        {"\xED\xA0\x80", false},      // surrogate U+D800
        {"\xF4\x90\x80\x80", false},  // above U+10FFFF
        {"\xD9", false},              // cut short
        {"كلمة\xD9", false},          // cut short after two-byte letters
        {"\xC2\x80\xDF\xBF", true},   // the first and last two-byte forms
        {"\xC1\xBF", false},          // overlong U+007F
        {"\xD9\x41", false},          // a two-byte lead before ASCII
        {"\xD9\xC0", false},          // a two-byte lead before another lead
        {"\x80", false},              // lone continuation byte
        {"a\xFF", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_valid_utf8(c.text), c.valid) << testing::PrintToString(std::string(c.text));
    }
}

// Every two- and three-byte input, checked against the encoding of the code
// point it would decode to: well-formed exactly when that encoding gives the
// same bytes back and the code point is no surrogate.
TEST(Utf8, ValidationAgreesWithEncodingForEveryShortSequence) {
    const auto encodes = [](std::string_view bytes) {
        const auto b = [&](std::size_t i) { return static_cast<char32_t>(bytes[i] & 0x3F); };
        const auto lead = static_cast<unsigned char>(bytes[0]);
        const char32_t c = bytes.size() == 2 ? (lead & 0x1Fu) << 6 | b(1)
                                             : (lead & 0x0Fu) << 12 | b(1) << 6 | b(2);
        std::string again;
        append_utf8(again, c);
        return again == bytes && !(c >= 0xD800 && c <= 0xDFFF);
    };
    for (unsigned first = 0x80; first <= 0xFF; ++first) {
        for (unsigned second = 0; second <= 0xFF; ++second) {
            const char pair[] = {static_cast<char>(first), static_cast<char>(second)};
            const std::string_view two(pair, 2);
            ASSERT_EQ(is_valid_utf8(two), (first & 0xE0) == 0xC0 && encodes(two))
                << first << " " << second;
            if ((first & 0xF0) != 0xE0) continue;
            for (unsigned third = 0; third <= 0xFF; ++third) {
                const char triple[] = {pair[0], pair[1], static_cast<char>(third)};
                const std::string_view three(triple, 3);
                ASSERT_EQ(is_valid_utf8(three), encodes(three))
                    << first << " " << second << " " << third;
            }
        }
    }
}

TEST(Utf8, ValidPrefixEndsWhereTheFirstIllFormedPartStarts) {
    const std::pair<std::string_view, std::size_t> cases[] = {
        {"abcdefghij\xD9\x85\xFF", 12},
        {"\xE2\x9C\x93\xE2\x9C", 3},  // cut short after a whole mark
        {"\xD9\x85"
         "abcdefghijklmnop\xC0",
         18},
        {"\xD9\x85\xD9", 2},
        {"\xD8\xA7\xD9\x84\xE2\x9C\x93 x", 9},  // well-formed throughout
    };
    for (const auto& [bytes, prefix] : cases) {
        EXPECT_EQ(valid_utf8_prefix(bytes), prefix) << testing::PrintToString(std::string(bytes));
    }
}

TEST(Utf8, ReplacesEachIllFormedPartWithOneReplacementCharacter) {
    struct Case {
        std::string_view bytes;
        std::string_view shown;
    };
    const Case cases[] = {
        {"", ""},
        {"مشروع", "مشروع"},
        {"a\xFF"
         "b",
         "a\uFFFDb"},
        {"\xD9", "\uFFFD"},        // cut short at the end
        {"\xE2\x82x", "\uFFFDx"},  // cut short: lead and fitting byte, once
        {"\xF0\x9F\x98", "\uFFFD"},
        {"\xC0\xAF", "\uFFFD\uFFFD"},            // overlong: no fitting byte
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},  // surrogate
        {"\x80\x80", "\uFFFD\uFFFD"},            // lone continuation bytes
        {"\xD9\x85\xD8", "\u0645\uFFFD"},        // a good letter kept
        {"\xE3\x81\x82\xF0\x9F\x98\x80", "\u3042\U0001F600"},
    };
    for (const auto& c : cases) {
        const std::string shown = with_replacement_characters(c.bytes);
        EXPECT_EQ(shown, c.shown) << testing::PrintToString(std::string(c.bytes));
        EXPECT_TRUE(is_valid_utf8(shown));
    }
}

TEST(Utf8, CountsCodePointsNotBytes) {
    EXPECT_EQ(code_point_count(""), 0U);
    EXPECT_EQ(code_point_count("abcdefgh"), 8U);
    EXPECT_EQ(code_point_count("كلمةسرية"), 8U);  // 16 bytes
    EXPECT_EQ(code_point_count("\xF0\x9F\x98\x80x"), 2U);
}

TEST(Utf8, TrimsUnicodeWhiteSpaceOnly) {
    struct Case {
        std::string_view in;
        std::string_view out;
    };
    const Case cases[] = {
        {"  ali  ", "ali"},
        {"\t\r\n ali \x0B\x0C", "ali"},
        {"\xC2\xA0"
         "ali"
         "\xE3\x80\x80",
         "ali"},  // U+00A0, U+3000
        {"\xE2\x80\xA8"
         "a b"
         "\xE2\x80\xAF",
         "a b"},  // U+2028, U+202F
        {"\xC2\x85"
         "x"
         "\xE1\x9A\x80",
         "x"},  // U+0085, U+1680
        {"\xE2\x80\x8B"
         "x",
         "\xE2\x80\x8B"
         "x"},  // U+200B is not white space
        {"\xEF\xBB\xBF"
         "x ",
         "\xEF\xBB\xBF"
         "x"},               // nor is U+FEFF
        {" \xFF ", "\xFF"},  // malformed bytes stop the trim
        {"   ", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trim(c.in), c.out) << testing::PrintToString(std::string(c.in));
    }
    EXPECT_TRUE(is_blank(" \xE2\x80\x80 "));
    EXPECT_FALSE(is_blank(" \xE2\x80\x8B "));
}

TEST(Utf8, AsciiCaseFoldingLeavesOtherLettersAlone) {
    EXPECT_TRUE(ascii_iequals("Admin", "aDMIN"));
    EXPECT_FALSE(ascii_iequals("admin", "admin "));
    // Latin letters beyond ASCII are compared exactly.
    EXPECT_FALSE(ascii_iequals("\xC3\x89", "\xC3\xA9"));  // É / é
    EXPECT_EQ(ascii_lower("ZORV.ZvProj"), "zorv.zvproj");
}

}  // namespace
}  // namespace zorv::text
