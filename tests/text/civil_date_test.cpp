/*
 * Checks the conversion between calendar dates, day numbers counted from 1970-01-01 and Unix
 * seconds, and the parsing of date text. Days before 1970 are negative. Parsing gives a day number
 * or an error message that quotes its input.
 */
#include "text/civil_date.hpp"

#include <gtest/gtest.h>

namespace zorv::text {
namespace {

TEST(CivilDate, DayNumbersRoundTrip) {
    EXPECT_EQ(days_from_civil(1970, 1, 1), 0);
    EXPECT_EQ(days_from_civil(1969, 12, 31), -1);
    // 30 years of 365 days and 7 leap days make 10957; January and the leap February add 60.
    EXPECT_EQ(days_from_civil(2000, 3, 1), 11017);
    EXPECT_EQ(days_from_civil(2024, 2, 29), 19782);
    // Covers about 2190 years on each side of 1970, so negative years are included.
    for (std::int64_t d = -800000; d <= 800000; d += 997) {
        const auto c = civil_from_days(d);
        EXPECT_EQ(days_from_civil(c.year, c.month, c.day), d);
    }
}

TEST(CivilDate, UnixSecondsRoundTowardsThePast) {
    EXPECT_EQ(days_from_unix_seconds(0), 0);
    EXPECT_EQ(days_from_unix_seconds(86399), 0);
    EXPECT_EQ(days_from_unix_seconds(86400), 1);
    // Division that cuts towards zero would give day 0 here, but one second before the epoch
    // belongs to day -1.
    EXPECT_EQ(days_from_unix_seconds(-1), -1);
    EXPECT_EQ(days_from_unix_seconds(-86400), -1);
    EXPECT_EQ(days_from_unix_seconds(-86401), -2);
}

TEST(CivilDate, ParsesDatesAndRefusesOthers) {
    struct Case {
        std::string_view text;
        std::optional<std::int64_t> days;
    };
    // Outer white space, plus signs and leading zeros are accepted; a space or minus sign inside
    // is not. The month 4294967297 is 2^32 + 1, which would pass as month 1 if cut to 32 bits. In
    // year 0, January 1 lies 31 + 28 = 59 days before February 29.
    const Case cases[] = {
        {"1970-01-01", 0},
        {" 2024-02-29\n", 19782},
        {"+2024-+2-+29", 19782},
        {"2024-2-9", days_from_civil(2024, 2, 9)},
        {"0002024-002-009", days_from_civil(2024, 2, 9)},
        {"2000-02-29", days_from_civil(2000, 2, 29)},
        {"1900-02-29", std::nullopt},  // century, not a leap year
        {"2023-02-29", std::nullopt},
        {"2024-02-30", std::nullopt},
        {"2024-04-31", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"2024-00-10", std::nullopt},
        {"2024-01-00", std::nullopt},
        {"2024-01", std::nullopt},
        {"2024-01-01-01", std::nullopt},
        {"-2024-01-01", std::nullopt},
        {"2024--01-01", std::nullopt},
        {"2024-01-1x", std::nullopt},
        {"2024-01- 1", std::nullopt},
        {"2024-4294967297-01", std::nullopt},
        {"99999999999999999999-01-01", std::nullopt},
        // Year 0 exists (the day arithmetic divides towards the past); years
        // whose day count would overflow are refused before any arithmetic.
        {"0000-03-01", days_from_civil(0, 3, 1)},
        {"0000-02-29", days_from_civil(0, 2, 29)},
        {"0000-01-01", days_from_civil(0, 2, 29) - 59},
        {"9223372036854775807-12-31", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = parse_date_days(c.text);
        if (c.days) {
            ASSERT_TRUE(got.has_value()) << c.text;
            EXPECT_EQ(*got, *c.days) << c.text;
        } else {
            ASSERT_FALSE(got.has_value()) << c.text;
        }
    }
}

TEST(CivilDate, RefusalQuotesTheTextAsGiven) {
    // The spaces stay in the message, although parsing ignores them around a valid date.
    EXPECT_EQ(parse_date_days(" 2024-02-30 ").error(),
              "تاريخ غير صحيح: « 2024-02-30 » (الصيغة المطلوبة YYYY-MM-DD)");
}

}  // namespace
}  // namespace zorv::text
