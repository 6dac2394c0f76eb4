/*
 * Checks append_one_decimal, which writes a number with one decimal place, through a helper that
 * starts from an empty string.
 */
#include "boq/number_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zorv::boq {
namespace {

std::string one_decimal(double value) {
    std::string text;
    append_one_decimal(text, value);
    return text;
}

// 0.25 and 0.75 are exact in binary, so they are true ties and go to the even digit.
TEST(NumberText, OneDecimalRoundsTheExactValueTiesToEven) {
    const std::pair<double, const char*> cases[] = {
        {2.36, "2.4"},
        {0.05 * 100, "5.0"},
        {0.03 * 100, "3.0"},
        {0.25, "0.2"},
        {0.75, "0.8"},
        {0.35, "0.3"},  // 0.34999999999999997779...
        {0.45, "0.5"},  // 0.45000000000000001110...
        {1196.2833914053424, "1196.3"},
        {0, "0.0"},
        {12.5, "12.5"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(one_decimal(value), expected) << value;
}

}  // namespace
}  // namespace zorv::boq
