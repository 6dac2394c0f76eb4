/*
 * Pins down how text from drawings is cleaned and read as numbers, sections and reinforcement. The
 * tests run tables of input and expected result through clean_cad_text and the parsers, down to
 * the digit scanner and the number formatter. Readable but doubtful input is accepted with a note,
 * while unreadable input is refused with a message quoting the text. The exact wording of both is
 * part of what is checked.
 */
#include "cad_import/cad_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zorv::cad_import {
namespace {

TEST(CleanCadText, CodesSignsDigitsAndCase) {
    struct Case {
        std::string_view in;
        std::string_view out;
    };
    // Formatting codes vanish, some together with their argument up to the ';', while a paragraph
    // code becomes a space. The various diameter signs fold into one, so later parsing meets a
    // single form. An unknown %% code and a lone final backslash stay as text. Upper-casing may
    // lengthen a word, as ß becomes SS, and runs of blanks shrink to one space.
    const Case cases[] = {
        {"{\\fArial|b0;T16}", "T16"},
        {"\\A1;200x500", "200X500"},
        {"\\S1/2;", "1/2"},
        {"\\S1^2;", "1/2"},
        {"\\S1#2", "1/2"},  // no ';': to the end
        {"a\\Pb", "A B"},
        {"a\\~b", "A B"},
        {"\\{x\\}", "{X}"},
        {"\\Lunder\\l", "UNDER"},
        {"\\U+00D8", "\u00D8"},
        {"\\U+00d812", "\u00D812"},  // a fifth hex digit is an ordinary character
        {"\\U+D800", ""},
        {"\\U+0661", "\u0661"},  // digits are folded before the codes
        {"\\U+00Dx;y", "Y"},     // not four hex digits: dropped to the ';'
        {"x\\Qy", "XY"},
        {"\\pq", "Q"},  // lower-case p is no paragraph code
        {"%%c12", "\u00D812"},
        {"%%C12", "\u00D812"},
        {"25%%d", "25"},
        {"50%%p", "50"},
        {"10%%x", "10%%X"},
        {"ab \\", "AB \\"},
        {"   ", ""},
        {"\u0663\u066B\u0665", "3.5"},
        {"\u06F1\u066C\u06F2\u06F0\u06F0", "1,200"},
        {"2\u00D73", "2X3"},
        {"\u03C612", "\u00D812"},
        {"\u230012", "\u00D812"},
        {"\u00F810 @ 200 c/c", "\u00D810 @ 200 C/C"},
        {" straße\t\u3000 x ", "STRASSE X"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clean_cad_text(c.in), c.out) << c.in;
}

// The grammar is narrower than that of strtod, which would accept 0x10 and nan(1). A magnitude
// beyond the range of a double is no failure: 1e999 gives infinity and 1e-999 gives 0.
TEST(ParseCadNumber, Grammar) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::string_view in;
        std::optional<double> value;  // none: refused
    };
    const Case cases[] = {
        {"\u0661\u066C\u0662\u0663\u0664\u066B\u0665", 1234.5},
        {"1,234.5", 1234.5},
        {"2e3", 2000},
        {"-3", -3},
        {"+3", 3},
        {".5", 0.5},
        {"5.", 5},
        {"1E-2", 0.01},
        {"inf", inf},
        {"-Infinity", -inf},
        {"1e999", inf},
        {"1e-999", 0},
        {"12.5 m", std::nullopt},
        {"1 000", std::nullopt},
        {"nan(1)", std::nullopt},
        {"1.2.3", std::nullopt},
        {".", std::nullopt},
        {"e5", std::nullopt},
        {"5e", std::nullopt},
        {"0x10", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = parse_cad_number(c.in);
        // Has to be fatal, as the value is dereferenced below.
        ASSERT_EQ(got.has_value(), c.value.has_value()) << c.in;
        if (c.value) {
            EXPECT_EQ(*got, *c.value) << c.in;
        }
    }
    // NaN is tested apart from the table because it never compares equal to itself.
    EXPECT_TRUE(std::isnan(*parse_cad_number("NaN")));
    // The message quotes the text without its outer spaces but in its own case.
    EXPECT_EQ(parse_cad_number(" 12.5 m ").error(), "ليس رقماً: «12.5 m»");
    // The finite reading refuses what only the table keeps.
    for (const std::string_view word : {"INF", "nan", "1e400"})
        EXPECT_EQ(parse_finite_cad_number(word).error(), "ليس رقماً: «" + std::string(word) + "»");
}

TEST(ParseSection, UnitsAndFailures) {
    struct Case {
        std::string_view in;
        std::string_view unit;  // empty: refused
        double width;
        double depth;
    };
    // The unit follows from the size of the numbers, not from the suffix: 20X50MM is read as
    // centimetres. Beside the same 600, a first side of 5 means centimetres and 4.99 means metres.
    // Zero, infinite, missing or surplus sides are refused.
    const Case cases[] = {
        {"200x500", "مم", 0.2, 0.5},
        {"20 X 50 cm", "سم", 0.2, 0.5},
        {"20X50MM", "سم", 0.2, 0.5},
        {"0.2*0.5", "م", 0.2, 0.5},
        {"5x600", "سم", 0.05, 6},
        {"4.99x600", "م", 4.99, 600},
        {"300\u00D7600", "مم", 0.3, 0.6},
        {"200X500X600", "", 0, 0},
        {"200X", "", 0, 0},
        {"0X500", "", 0, 0},
        {"0,2X0,5", "", 0, 0},
        {"INFX500", "", 0, 0},
        {"1e400X500", "", 0, 0},
    };
    for (const auto& c : cases) {
        const auto got = parse_section(c.in);
        if (c.unit.empty()) {
            ASSERT_FALSE(got) << c.in;
            // The quoted text is the input as given, such as 1e400X500 with its small e, not the
            // upper-cased form.
            EXPECT_EQ(got.error(), "القطاع غير مفهوم: «" + std::string(c.in) + "»");
            continue;
        }
        ASSERT_TRUE(got) << c.in;
        EXPECT_EQ(got->unit, c.unit) << c.in;
        // The sizes are scaled to metres, so a few units of rounding are tolerated here, unlike in
        // the exact comparisons elsewhere.
        EXPECT_DOUBLE_EQ(got->width, c.width) << c.in;
        EXPECT_DOUBLE_EQ(got->depth, c.depth) << c.in;
    }
}

TEST(ParseRebar, AcceptedForms) {
    struct Case {
        std::string_view in;
        std::optional<double> count;
        // Kept apart from the count, so 2x4T16 reads as multiplier 2 and count 4, and the caller
        // has to combine them. It is 1 when none is written.
        double multiplier;
        double dia;
        // In millimetres whatever the input used; none when the text gives no spacing.
        std::optional<double> spacing;
        // Tells the user which reading was assumed, in the order the steps were taken.
        std::vector<std::string> notes;
    };
    // A spacing too small for millimetres is taken as centimetres even when MM is written, so 40MM
    // becomes 400. The check comes after the conversion of a written CM: 2CM is 20 mm, then 200
    // mm, with two notes. Bars per metre turn into a spacing and give up their count: 1000 / 3 is
    // rounded to 333.
    const Case cases[] = {
        {"T16", std::nullopt, 1, 16, std::nullopt, {}},
        {"4 T16", 4, 1, 16, std::nullopt, {}},
        {"2x4T16", 4, 2, 16, std::nullopt, {}},
        {"T12 @ 200", std::nullopt, 1, 12, 200, {}},
        {"%%c10@200", std::nullopt, 1, 10, 200, {}},
        {"\u00F810 @ 200 c/c", std::nullopt, 1, 10, 200, {}},
        {"Y10/200MM", std::nullopt, 1, 10, 200, {}},
        {"D10@200CC", std::nullopt, 1, 10, 200, {}},
        {"R10@20CM", std::nullopt, 1, 10, 200, {"التباعد بالسنتيمتر"}},
        {"T10@15", std::nullopt, 1, 10, 150, {"التباعد 15 اعتُبر بالسنتيمتر ← 150 مم"}},
        {"T12@40MM", std::nullopt, 1, 12, 400, {"التباعد 40 اعتُبر بالسنتيمتر ← 400 مم"}},
        {"T12@2CM",
         std::nullopt,
         1,
         12,
         200,
         {"التباعد بالسنتيمتر", "التباعد 20 اعتُبر بالسنتيمتر ← 200 مم"}},
        {"5T12/m", std::nullopt, 1, 12, 200, {"5 أسياخ في المتر ← تباعد 200 مم"}},
        {"3T12@M", std::nullopt, 1, 12, 333, {"3 أسياخ في المتر ← تباعد 333 مم"}},
        {"2.5T12", 2.5, 1, 12, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        const auto got = parse_rebar(c.in);
        // The streamed error is evaluated only when the assertion fails, so it is not read from a
        // successful result.
        ASSERT_TRUE(got) << c.in << ": " << got.error();
        EXPECT_EQ(got->count, c.count) << c.in;
        EXPECT_EQ(got->multiplier, c.multiplier) << c.in;
        EXPECT_EQ(got->dia, c.dia) << c.in;
        EXPECT_EQ(got->spacing, c.spacing) << c.in;
        EXPECT_EQ(got->notes, c.notes) << c.in;
    }
}

TEST(ParseRebar, RefusedTexts) {
    struct Case {
        std::string_view in;
        std::string_view message;
    };
    // A well-formed text with an absurd diameter gets its own message. A hyphen does not introduce
    // a spacing, so Y12-200 is read as diameter 12200. Two bar groups joined by a plus are refused
    // as a whole.
    const Case cases[] = {
        {"Y12-200", "قطر غير منطقي (12200) في «Y12-200»"},
        {"T3", "قطر غير منطقي (3) في «T3»"},
        {" T60.5 ", "قطر غير منطقي (60.5) في «T60.5»"},
        {"ST16", "نص التسليح غير مفهوم: «ST16»"},
        {"12T", "نص التسليح غير مفهوم: «12T»"},
        {"2Ø16+2Ø12", "نص التسليح غير مفهوم: «2Ø16+2Ø12»"},
        {"2XT16", "نص التسليح غير مفهوم: «2XT16»"},
        {"T12/M", "نص التسليح غير مفهوم: «T12/M»"},
        {"T12@200KG", "نص التسليح غير مفهوم: «T12@200KG»"},
        {"T12#200", "نص التسليح غير مفهوم: «T12#200»"},
        {"T12@", "نص التسليح غير مفهوم: «T12@»"},
        // Bars per metre without bars, or so many that the spacing is
        // nothing, and a spacing of nothing: endless bars.
        {"0T12/M", "نص التسليح غير مفهوم: «0T12/M»"},
        {"2001T12/M", "نص التسليح غير مفهوم: «2001T12/M»"},
        {"T12@0", "نص التسليح غير مفهوم: «T12@0»"},
        {"T12@0MM", "نص التسليح غير مفهوم: «T12@0MM»"},
        {"T12@0.0CM", "نص التسليح غير مفهوم: «T12@0.0CM»"},
    };
    for (const auto& c : cases) {
        const auto got = parse_rebar(c.in);
        ASSERT_FALSE(got) << c.in;
        EXPECT_EQ(got.error(), c.message) << c.in;
    }
    // 2,000 bars per metre is the densest a mesh may be.
    EXPECT_EQ(parse_rebar("2000T12/M")->spacing, 1);
}

TEST(TakeNumber, RunOfDigitsAndInnerPoints) {
    std::size_t pos = 0;
    EXPECT_EQ(take_number(U"12.5X", pos), 12.5);
    EXPECT_EQ(pos, 4U);
    pos = 0;
    // The run must begin with a digit, so nothing is consumed here, although parse_cad_number
    // accepts the same text.
    EXPECT_EQ(take_number(U".5", pos), std::nullopt);
    EXPECT_EQ(pos, 0U);
    pos = 0;
    // The run is consumed although it is no number, so an empty result does not mean that the
    // position stayed put.
    EXPECT_EQ(take_number(U"1.2.3", pos), std::nullopt);
    EXPECT_EQ(pos, 5U);
}

TEST(FormatCadNumber, TwoDecimalsTiesToEven) {
    // Trailing zeros and a bare point are cut, and large values are written without an exponent. A
    // small negative value keeps its sign after rounding to zero. The tie at 0.125 goes down to
    // 0.12 and the one at 0.375 up to 0.38, both ending in an even digit.
    const std::pair<double, std::string_view> cases[] = {
        {2.5, "2.5"},
        {3, "3"},
        {1234.567, "1234.57"},
        {0.004, "0"},
        {-0.001, "-0"},
        {0.125, "0.12"},  // exactly representable: the tie goes to even
        {0.375, "0.38"},
        {1e21, "1000000000000000000000"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(format_cad_number(value), text) << value;
}

}  // namespace
}  // namespace zorv::cad_import
