/*
 * Checks the JSON reader from several sides: error messages with their place, the kind and value
 * of numbers, and the skipping of whole values. Two number tests draw random texts and compare two
 * routes: read_number against std::from_chars, and read_double against read_number followed by
 * as_double. Their generators have fixed seeds, so a text that fails comes up again on the next
 * run. Reads and skips report failure by returning false, after which take_error gives the reason.
 */
#include "json/text_reader.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "json/value.hpp"

namespace zorv::json {
namespace {

// Gives "ok" for a text that parses, so one accepted by mistake shows up in the table as an
// ordinary mismatch.
std::string parse_error(std::string_view text) {
    auto value = parse_value(text);
    return value ? std::string("ok") : value.error().text();
}

TEST(TextReader, SyntaxErrorsNameTheFaultAndItsPlace) {
    const struct {
        std::string_view text;
        const char* error;
    } cases[] = {
        {"", "EOF while parsing a value at line 1 column 0"},
        {"   ", "EOF while parsing a value at line 1 column 3"},
        {"{} x", "trailing characters at line 1 column 4"},
        {"[1,]", "trailing comma at line 1 column 4"},
        {"{\"a\":1,}", "trailing comma at line 1 column 8"},
        {"[1 2]", "expected `,` or `]` at line 1 column 4"},
        {"{\"a\":1 \"b\":2}", "expected `,` or `}` at line 1 column 8"},
        {"{\"a\" 1}", "expected `:` at line 1 column 6"},
        {"{'a':1}", "key must be a string at line 1 column 2"},
        {"{\"a\":1 // note\n}", "expected `,` or `}` at line 1 column 8"},
        {"[tru]", "expected ident at line 1 column 5"},
        {"[nul", "EOF while parsing a value at line 1 column 4"},
        {"[x]", "expected value at line 1 column 2"},
        {"[", "EOF while parsing a list at line 1 column 1"},
        {"{\"a\":1", "EOF while parsing an object at line 1 column 6"},
        {"\"abc", "EOF while parsing a string at line 1 column 4"},
        {"\"a\\x\"", "invalid escape at line 1 column 4"},
        {"\"\\u12\"", "invalid escape at line 1 column 6"},
        {"\"\\udc00\"", "lone leading surrogate in hex escape at line 1 column 7"},
        {"\"\\ud800x\"", "unexpected end of hex escape at line 1 column 8"},
        {"\"\\ud800\\u0041\"", "lone leading surrogate in hex escape at line 1 column 13"},
        {"\"a\tb\"",
         "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
        {"\"\xff\"", "invalid unicode code point at line 1 column 3"},
        {"01", "invalid number at line 1 column 2"},
        {"1.", "EOF while parsing a value at line 1 column 2"},
        {"1.x", "invalid number at line 1 column 3"},
        {"-", "EOF while parsing a value at line 1 column 1"},
        {"1e", "EOF while parsing a value at line 1 column 2"},
        {"1e+x", "invalid number at line 1 column 4"},
        {"1e400", "number out of range at line 1 column 5"},
        {"-1e400", "number out of range at line 1 column 6"},
        {"[\n  1,\n  x]", "expected value at line 3 column 3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_error(c.text), c.error) << c.text;
}

// An integer without a sign is unsigned_int up to 18446744073709551615 and floating from the next
// one on; a negative one is signed_int down to -9223372036854775808. A fraction or an exponent
// makes the number floating even when its value is whole, as in 2.0 and 1E2. -0 is floating too,
// as an integer cannot carry the sign of zero. Values too small for a double become 0, whereas
// 1e400 is an error in the table above.
TEST(TextReader, NumbersKeepTheirKindAndNeverBecomeInfinite) {
    const struct {
        std::string_view text;
        Number::Kind kind;
        double value;
    } cases[] = {
        {"0", Number::Kind::unsigned_int, 0},
        {"18446744073709551615", Number::Kind::unsigned_int, 18446744073709551615.0},
        {"18446744073709551616", Number::Kind::floating, 18446744073709551616.0},
        {"-9223372036854775808", Number::Kind::signed_int, -9223372036854775808.0},
        {"-9223372036854775809", Number::Kind::floating, -9223372036854775809.0},
        {"-0", Number::Kind::floating, -0.0},
        {"2.0", Number::Kind::floating, 2},
        {"100.000", Number::Kind::floating, 100},
        {"12.50", Number::Kind::floating, 12.5},
        {"0.000", Number::Kind::floating, 0},
        {"1.0e1", Number::Kind::floating, 10},
        {"1E2", Number::Kind::floating, 100},
        {"1e-400", Number::Kind::floating, 0},
        {"2e-324", Number::Kind::floating, 0},  // below half the smallest subnormal
        {"4.9e-324", Number::Kind::floating, 5e-324},
        {"1.7976931348623157e308", Number::Kind::floating, 1.7976931348623157e308},
    };
    for (const auto& c : cases) {
        TextReader reader(c.text);
        Number number;
        // take_error runs only after a failed read, since the streamed message is evaluated just
        // then.
        ASSERT_TRUE(reader.read_number(number)) << c.text << ": " << reader.take_error().text();
        EXPECT_EQ(number.kind, c.kind) << c.text;
        EXPECT_EQ(number.as_double(), c.value) << c.text;
    }
    // The == behind EXPECT_EQ takes 0.0 and -0.0 as equal, so the sign needs a check of its own.
    for (const std::string_view text : {"-0", "-0.0"}) {
        TextReader negative_zero(text);
        Number number;
        ASSERT_TRUE(negative_zero.read_number(number));
        EXPECT_TRUE(std::signbit(number.as_double())) << text;
    }
}

TEST(TextReader, DecimalsReadAsTheLibraryReadsThem) {
    // Whole parts with fractions of zeros, and fractions of every length up
    // to where the reader hands over to the library.
    std::mt19937_64 random(20261220);
    for (int fraction = 0; fraction <= 17; ++fraction) {
        for (int i = 0; i < 20'000; ++i) {
            // The whole part has at most 12 digits; with 17 places after the dot the text can
            // reach 29 digits, more than a 64-bit integer holds.
            std::string text = std::to_string(random() % 1'000'000'000'000);
            text += '.';
            // Even rounds write zeros only, as in 512.000, and odd rounds write random digits.
            for (int place = 0; place < fraction; ++place)
                text += i % 2 == 0 ? '0' : static_cast<char>('0' + random() % 10);
            // A number may not end in its dot, so with no places asked for, 512 becomes 512.0.
            if (fraction == 0) text += '0';
            double expected = 0;
            // from_chars gives the double nearest to the written decimal, so the comparison below
            // can ask for exact equality.
            std::from_chars(text.data(), text.data() + text.size(), expected);
            TextReader reader(text);
            Number number;
            ASSERT_TRUE(reader.read_number(number)) << text;
            ASSERT_EQ(number.as_double(), expected) << text;
        }
    }
}

// read_double answers what read_number and as_double answer, bit for bit,
// and stops at the same place or fails with the same error.
void expect_double_as_general(std::string_view text) {
    // Each route gets its own reader, because reading moves a reader's place in the text.
    TextReader general(text);
    Number number;
    const bool general_read = general.read_number(number);
    TextReader reader(text);
    double value = 0;
    // A failed ASSERT leaves only this helper, so the calling loop goes on to the next text.
    ASSERT_EQ(reader.read_double(value), general_read) << text;
    if (!general_read) {
        EXPECT_EQ(reader.take_error().text(), general.take_error().text()) << text;
        return;
    }
    const double expected = number.as_double();
    // memcmp sees the sign bit, which == would miss between 0.0 and -0.0.
    EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0)
        << text << " read as " << value << ", expected " << expected;
    // What follows the number must be left unread alike: for "7," both readers have to stop at the
    // same offset.
    EXPECT_EQ(reader.offset(), general.offset()) << text;
}

TEST(TextReader, DoublesReadAsTheGeneralRouteReadsThem) {
    // These texts sit at edges. 9007199254740992 is 2 to the power of 53, and the next integer has
    // no double of its own, so both routes must round it the same way. Others have long fractions,
    // exponents or faults such as a leading zero or a bare dot.
    for (const std::string_view text : {"0",
                                        "-0",
                                        "-0.0",
                                        "0.000",
                                        "12.0",
                                        "12.50",
                                        "0.1",
                                        "7,",
                                        "3.5]",
                                        "2.25}",
                                        "1 ",
                                        "1x",
                                        "3.790866177158623",
                                        "0.30000000000000004",
                                        "9007199254740992",
                                        "9007199254740993",
                                        "9007199254740993.0",
                                        "900719925474099.3",
                                        "9007199254740.9931",
                                        "1234567890123456789",
                                        "12345678901234567890",
                                        "-9223372036854775808",
                                        "0.0000000000000000001",
                                        "0.00000000000000000001",
                                        "1.5e3",
                                        "1E5",
                                        "123.456e-2",
                                        "1e",
                                        "01",
                                        "-01",
                                        "00.5",
                                        "1.",
                                        "1.x",
                                        "1.e3",
                                        "-",
                                        "-x",
                                        "-.5",
                                        "1.7976931348623157e308",
                                        "1e400"})
        expect_double_as_general(text);
    // Whole and fraction parts of every length around where the shortcut
    // ends, signs and what may follow a number.
    std::mt19937_64 random(20261217);
    // Captures the generator by reference, so that its draws advance the one sequence; a copy
    // would repeat the same digits.
    const auto digits = [&](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += static_cast<char>('0' + random() % 10);
        return text;
    };
    for (int i = 0; i < 200'000; ++i) {
        std::string text = random() % 4 == 0 ? "-" : "";
        // From 0 to 20 digits. 0 stands for a lone "0"; otherwise the first digit is 1 to 9, since
        // a leading zero would make the number invalid.
        const int whole = static_cast<int>(random() % 21);
        text += whole == 0 ? "0" : std::to_string(1 + random() % 9) + digits(whole - 1);
        // Three texts in four get a dot with 0 to 21 digits. With 0 the dot stays bare, as in
        // "5.", so numbers that must be refused are compared too.
        if (random() % 4 != 0) text += "." + digits(static_cast<int>(random() % 22));
        if (random() % 8 == 0) text += "e" + std::to_string(random() % 30);
        text += ",]} x"[random() % 5];
        expect_double_as_general(text);
    }
}

TEST(TextReader, SkipsValuesOfAnyDepthWithoutRecursion) {
    const std::size_t depth = 1'000'000;
    // A million opening brackets, a small object in the innermost array and as many closing
    // brackets. One stack frame per level would exhaust a usual stack.
    std::string text(depth, '[');
    text += "{\"a\":[1,\"x\",{}]}";
    text.append(depth, ']');
    TextReader reader(text);
    ASSERT_TRUE(reader.skip_value()) << reader.take_error().text();
    EXPECT_TRUE(reader.finish());

    // Here the input ends with a million arrays still open, and the skip has to report that. The
    // message field is compared bare, without the line and column that text() adds.
    std::string unclosed(depth, '[');
    TextReader broken(unclosed);
    EXPECT_FALSE(broken.skip_value());
    EXPECT_EQ(broken.take_error().message, "EOF while parsing a list");
}

// Skipping words one fault differently from parse_value: for [1,] it says "expected value" where
// parse_value says "trailing comma", both at column 4.
TEST(TextReader, SkippingStillChecksTheSyntax) {
    const struct {
        std::string_view text;
        const char* error;
    } cases[] = {
        {"[1,]", "expected value at line 1 column 4"},
        {"{\"a\" 1}", "expected `:` at line 1 column 6"},
        {"{1:2}", "key must be a string at line 1 column 2"},
        {"[1 2]", "expected `,` or `]` at line 1 column 4"},
    };
    for (const auto& c : cases) {
        TextReader reader(c.text);
        EXPECT_FALSE(reader.skip_value());
        EXPECT_EQ(reader.take_error().text(), c.error) << c.text;
    }
}

}  // namespace
}  // namespace zorv::json
