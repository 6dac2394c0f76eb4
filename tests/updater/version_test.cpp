/*
 * Pins the version rules in two tables. parse_version() accepts exactly three unsigned numbers,
 * and is_newer_version() compares two such texts number by number, answering false when either
 * does not parse.
 */
#include "updater/version.hpp"

#include <gtest/gtest.h>

namespace zorv::updater {
namespace {

TEST(Version, ParsesThreeNumbersAndNothingElse) {
    struct Case {
        std::string_view text;
        std::optional<Version> version;
    };
    // White space is dropped at the ends but refused inside, so "1. 2.3" fails. A plus sign and
    // leading zeros are accepted, but a sign without digits is not. 18446744073709551615 is the
    // largest 64-bit value; one more is refused, not wrapped.
    const Case cases[] = {
        {"1.2.3", Version{1, 2, 3}},
        {" 1.2.3\n", Version{1, 2, 3}},
        {"\u00a01.2.3\u2003", Version{1, 2, 3}},  // Unicode white space
        {"+1.02.003", Version{1, 2, 3}},
        {"0.0.0", Version{0, 0, 0}},
        {"18446744073709551615.0.1", Version{18446744073709551615ULL, 0, 1}},
        {"1.2", std::nullopt},
        {"1.2.3.4", std::nullopt},
        {".1.2.3", std::nullopt},
        {"1.2.3.", std::nullopt},
        {"1..3", std::nullopt},
        {"-1.2.3", std::nullopt},
        {"1.2.3-beta", std::nullopt},
        {"1. 2.3", std::nullopt},
        {"v1.2.3", std::nullopt},
        {"1.+.3", std::nullopt},
        {"1.2.18446744073709551616", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_version(c.text), c.version) << c.text;
}

TEST(Version, NewerComparesNumbersAndEqualIsNotNewer) {
    struct Case {
        std::string_view candidate, current;
        bool newer;
    };
    // 0.10.0 beats 0.9.1 because 10 > 9; compared as text, "1" would sort before "9".
    const Case cases[] = {
        {"0.10.0", "0.9.1", true}, {"1.0.0", "0.99.99", true}, {"0.9.2", "0.9.1", true},
        {"0.9.1", "0.9.1", false}, {"2.0.0", "2.0.00", false}, {"+0.09.01", "0.9.1", false},
        {"0.9.0", "0.9.1", false}, {"1.0", "0.9.1", false},  // does not parse
        {"1.0.0", "x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(is_newer_version(c.candidate, c.current), c.newer)
            << c.candidate << " vs " << c.current;
}

}  // namespace
}  // namespace zorv::updater
