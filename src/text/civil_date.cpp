#include "text/civil_date.hpp"

#include <charconv>
#include <optional>
#include <vector>

#include "text/utf8.hpp"

namespace zorv::text {

namespace {

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// An optional "+" then one or more ASCII digits, nothing else, within T.
template <typename T>
std::optional<T> read_unsigned_part(std::string_view part) {
    if (!part.empty() && part.front() == '+') part.remove_prefix(1);
    if (part.empty()) return std::nullopt;
    for (char c : part) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    T value{};
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (ec != std::errc{} || end != part.data() + part.size()) return std::nullopt;
    return value;
}

std::vector<std::string_view> split_at_hyphens(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t hyphen = text.find('-', start);
        if (hyphen == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, hyphen - start));
        start = hyphen + 1;
    }
}

}  // namespace

// Howard Hinnant's algorithm: eras of 400 years (146097 days) of years that
// begin on 1 March, so the leap day falls at the end of a year.
std::int64_t days_from_civil(std::int64_t year, std::uint32_t month, std::uint32_t day) {
    const std::int64_t y = month <= 2 ? year - 1 : year;
    const std::int64_t era = floor_div(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (static_cast<std::int64_t>(month) + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + static_cast<std::int64_t>(day) - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CivilDate civil_from_days(std::int64_t days) {
    const std::int64_t z = days + 719468;
    const std::int64_t era = floor_div(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const auto day = static_cast<std::uint32_t>(doy - (153 * mp + 2) / 5 + 1);
    const auto month = static_cast<std::uint32_t>(mp < 10 ? mp + 3 : mp - 9);
    const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return CivilDate{year, month, day};
}

std::int64_t days_from_unix_seconds(std::int64_t seconds) {
    return floor_div(seconds, 86400);
}

std::expected<std::int64_t, std::string> parse_date_days(std::string_view text) {
    auto refuse = [&] {
        return std::unexpected("تاريخ غير صحيح: «" + std::string(text) +
                               "» (الصيغة المطلوبة YYYY-MM-DD)");
    };
    const auto parts = split_at_hyphens(trim(text));
    if (parts.size() != 3) return refuse();
    // The year cannot carry a sign of its own: a "-" would have split it.
    const auto year = read_unsigned_part<std::int64_t>(parts[0]);
    const auto month = read_unsigned_part<std::uint32_t>(parts[1]);
    const auto day = read_unsigned_part<std::uint32_t>(parts[2]);
    if (!year || !month || !day) return refuse();
    // Month and day outside the calendar would overflow the day arithmetic
    // for far years; the round trip below refuses them anyway.
    if (*month < 1 || *month > 12 || *day < 1 || *day > 31) return refuse();
    // Far years overflow the day count; no real date is near them.
    if (*year > 1'000'000'000'000LL) return refuse();
    const std::int64_t days = days_from_civil(*year, *month, *day);
    if (civil_from_days(days) != CivilDate{*year, *month, *day}) return refuse();
    return days;
}

}  // namespace zorv::text
