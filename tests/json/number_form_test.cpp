/*
 * Pins the exact text a double is written as, in two styles. JSON output switches to scientific
 * form for very large and very small values, while the plain style used in error messages spells
 * out the zeros. Both are compared as strings, which also catches a lost sign on -0.0 or a missing
 * ".0" on whole numbers.
 */
#include "json/number_form.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

namespace zorv::json {
namespace {

std::string form(double value) {
    // The buffer is not cleared; what write_number returns marks where the text stops.
    char text[max_number_chars];
    return {text, write_number(text, value)};
}

std::string plain(double value) {
    std::string out;
    append_plain_number(out, value);
    return out;
}

// Plain form holds for decimal exponents -5 to 15: 1e15 and 0.00001 stay plain, 1e16 and 1e-6 do
// not. Infinities and NaN become null because JSON has no number for them.
TEST(NumberForm, ShortestDigitsPlainOrScientificByExponent) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {7.0, "7.0"},
        {75, "75.0"},
        {1500, "1500.0"},
        {12.25, "12.25"},
        {0.1, "0.1"},
        {0.5, "0.5"},
        {1.0 / 3, "0.3333333333333333"},
        {-2.5, "-2.5"},
        {1e15, "1000000000000000.0"},
        // Either side of the whole-number route's bounds.
        {999999999999999.0, "999999999999999.0"},
        {-999999999999999.0, "-999999999999999.0"},
        {999999999999999.9, "999999999999999.9"},
        {4503599627370497.0, "4503599627370497.0"},
        {0.9999999999999999, "0.9999999999999999"},
        {-1e-300, "-1e-300"},
        {123456789012345.6, "123456789012345.6"},
        // Sixteen places before the point and one after; seventeen digits
        // after "0.0000": the longest plain forms.
        {1e15 + 0.125, "1000000000000000.1"},
        {1.2345678901234568e-5, "0.000012345678901234568"},
        // Long and short digits side by side, as a reply has them.
        {127.02452400000001, "127.02452400000001"},
        {56.751552, "56.751552"},
        {0.7999999999999999, "0.7999999999999999"},
        {1e16, "1e+16"},
        {1.5e17, "1.5e+17"},
        {0.00001, "0.00001"},
        {0.000123, "0.000123"},
        {1e-6, "1e-6"},
        {0.0000015, "1.5e-6"},
        {5e-324, "5e-324"},
        {DBL_MAX, "1.7976931348623157e+308"},
        {-1e100, "-1e+100"},
        {std::numeric_limits<double>::infinity(), "null"},
        {-std::numeric_limits<double>::infinity(), "null"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(form(c.value), c.text) << c.text;
}

TEST(NumberForm, ErrorMessagesNameFloatsInPlainDecimals) {
    EXPECT_EQ(plain(1.5), "1.5");
    EXPECT_EQ(plain(3), "3.0");
    EXPECT_EQ(plain(-0.0), "-0.0");
    EXPECT_EQ(plain(1e16), "10000000000000000.0");
    EXPECT_EQ(plain(1.5e-7), "0.00000015");
    EXPECT_EQ(plain(1.5e-9), "0.0000000015");
    // Seventeen digits behind six zeros: the value must keep its full precision without an
    // exponent.
    EXPECT_EQ(plain(-1.2345678901234566e-7), "-0.00000012345678901234566");
}

}  // namespace
}  // namespace zorv::json
