#pragma once
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

namespace zorv::text {

// A date of the proleptic Gregorian calendar.
struct CivilDate {
    std::int64_t year;
    std::uint32_t month;  // 1..12
    std::uint32_t day;    // 1..31
    bool operator==(const CivilDate&) const = default;
};

// Day numbers count days from 1970-01-01 (day 0); earlier dates are negative.
std::int64_t days_from_civil(std::int64_t year, std::uint32_t month, std::uint32_t day);
CivilDate civil_from_days(std::int64_t days);

// The day of a Unix time in seconds, rounding towards the past (so the
// second before 1970 is day -1).
std::int64_t days_from_unix_seconds(std::int64_t seconds);

// "YYYY-MM-DD" (trimmed; each part an optional "+" and digits, leading zeros
// free) as a day number; a date that does not exist is refused. The refusal
// quotes the text as it was given.
[[nodiscard]] std::expected<std::int64_t, std::string> parse_date_days(std::string_view text);

}  // namespace zorv::text
