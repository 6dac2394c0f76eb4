/*
 * Pins the text forms that review messages are built from: numbers with up to two decimals, whole
 * numbers, and the label that names a row. The number and label cases are tables of input and
 * exact expected text, so a change in rounding, sign or punctuation shows up as a string
 * difference. The two number functions round halves differently, which is why each has its own
 * cases.
 */
#include "review/message_text.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace zorv::review {
namespace {

struct NumberCase {
    double value;
    const char* text;
};

class NumberTextTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTest, RoundsToTwoDecimalsAndDropsZeros) {
    EXPECT_EQ(number_text(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NumberTextTest,
    ::testing::Values(NumberCase{450, "450"}, NumberCase{40, "40"}, NumberCase{100, "100"},
                      NumberCase{0.3, "0.3"}, NumberCase{1.0 / 3, "0.33"},
                      NumberCase{0.1 + 0.2, "0.3"}, NumberCase{1234.5, "1234.5"},
                      NumberCase{0, "0"}, NumberCase{10.05, "10.05"},
                      // The binary value decides: 2.675 is stored just below the half.
                      NumberCase{2.675, "2.67"}, NumberCase{1.005, "1"},
                      // Exact halves go to the even digit.
                      NumberCase{0.125, "0.12"}, NumberCase{0.375, "0.38"},
                      NumberCase{-2.5, "-2.5"}, NumberCase{-0.001, "0"}, NumberCase{-0.0, "0"},
                      NumberCase{-0.005, "-0.01"}, NumberCase{1e20, "100000000000000000000"}));

// The largest double, about 1.797e308, has 309 digits before the point, so a fixed buffer must
// hold them all; the text uses no exponent and drops the zero decimals.
TEST(NumberTextTest, LargestDoubleFitsInFull) {
    const std::string text = number_text(std::numeric_limits<double>::max());
    EXPECT_EQ(text.size(), 309u);
    EXPECT_TRUE(text.starts_with("17976931348623157"));
}

// 2.5 becomes 3, where rounding halves to even would give 2. A value that rounds to zero loses its
// minus sign, so -0.4 is "0".
TEST(WholeNumberTextTest, RoundsHalvesAwayFromZero) {
    EXPECT_EQ(whole_number_text(2.5), "3");
    EXPECT_EQ(whole_number_text(-2.5), "-3");
    EXPECT_EQ(whole_number_text(201.06), "201");
    EXPECT_EQ(whole_number_text(-0.4), "0");
}

struct LabelCase {
    const char* mark;
    const char* floor;
    // Counts from zero, while the label counts from one: position 11 is shown as 12. It is shown
    // only when the mark is empty; a mark of one space still counts as a mark.
    std::size_t position;
    const char* label;
};

class RowLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(RowLabelTest, NamesTheRow) {
    // Starts with old text to prove that row_label replaces the string rather than appending to
    // it, since callers may reuse one string for many rows.
    std::string out = "left over from the previous row";
    row_label(out, GetParam().mark, GetParam().floor, GetParam().position);
    EXPECT_EQ(out, GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Table, RowLabelTest,
                         ::testing::Values(LabelCase{"C1", "", 4, "«C1»"},
                                           LabelCase{"C1", "الأرضي", 4, "«C1» (الأرضي)"},
                                           LabelCase{"", "", 0, "الصف 1"},
                                           LabelCase{"", "جدار سرداب", 11, "الصف 12 (جدار سرداب)"},
                                           LabelCase{" ", "", 0, "« »"}));

}  // namespace
}  // namespace zorv::review
