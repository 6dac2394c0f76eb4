/*
 * Checks how messages are filled and how numbers are written as text. One number form keeps the
 * digits needed to read the same double back, the other rounds to at most two decimals.
 */
#include "text/message_fill.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace zorv::text {
namespace {

TEST(Fill, ReplacesPlaceholdersInOrder) {
    EXPECT_EQ(fill("{} {}: {}.", {"a", "بب", ""}), "a بب: .");
    EXPECT_EQ(fill("no placeholder", {}), "no placeholder");
    // A value that looks like a placeholder is not filled again.
    EXPECT_EQ(fill("{}-{}", {"{}", "x"}), "{}-x");
}

TEST(ShortestPlain, DigitsWithoutExponent) {
    const std::pair<double, const char*> cases[] = {
        {12, "12"},
        {6.5, "6.5"},
        {0, "0"},
        {0.1, "0.1"},
        {-3.25, "-3.25"},
        {1e20, "100000000000000000000"},
        {1.5e-7, "0.00000015"},
        {0.1 + 0.2, "0.30000000000000004"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(shortest_plain(value), expected);
        // Starting from "x" shows that the appending form keeps what the string already holds.
        std::string appended = "x";
        append_shortest_plain(appended, value);
        EXPECT_EQ(appended, std::string("x") + expected);
    }
}

TEST(TwoDecimals, ExactValueTiesToEven) {
    // 0.125 and 0.375 are exact in binary, so they are true ties and go to the even digit: 0.12
    // and 0.38. Trailing zeros are dropped, and a negative value that rounds to zero keeps its
    // sign.
    const std::pair<double, const char*> cases[] = {
        {2.5, "2.5"},
        {3, "3"},
        {1234.567, "1234.57"},
        {0.004, "0"},
        {-0.001, "-0"},
        {0.125, "0.12"},
        {0.375, "0.38"},
        {100, "100"},
        {1e21, "1000000000000000000000"},
        {-1e300 * 1e10, "-inf"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(two_decimals(value), expected) << value;
}

}  // namespace
}  // namespace zorv::text
