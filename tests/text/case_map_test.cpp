#include "text/case_map.hpp"

#include <gtest/gtest.h>
#include <unicode/uloc.h>

#include <cstdlib>

namespace zorv::text {
namespace {

struct CaseCase {
    std::string_view in;
    std::string_view upper;
    std::string_view lower;
};

constexpr CaseCase case_cases[] = {
    {"", "", ""},
    {"Wall ext_20", "WALL EXT_20", "wall ext_20"},
    {"straße", "STRASSE", "straße"},  // ß widens to two letters
    {"ΟΔΟΣ", "ΟΔΟΣ", "οδο\u03C2"},    // final sigma at a word end
    {"ΟΔΟΣ ΑΒ", "ΟΔΟΣ ΑΒ", "οδο\u03C2 αβ"},
    {"ΣΑ", "ΣΑ", "\u03C3α"},                   // not final
    {"iı \u0130", "II \u0130", "iı i\u0307"},  // root locale, never Turkish
    {"ø12 φ", "Ø12 Φ", "ø12 φ"},
    {"الأرضي", "الأرضي", "الأرضي"},  // no case in Arabic
    {"a\xFF"
     "b",
     "A\xFF"
     "B",
     "a\xFF"
     "b"},  // a malformed byte passes through
};

void expect_cases() {
    for (const auto& c : case_cases) {
        EXPECT_EQ(to_upper(c.in), c.upper) << c.in;
        EXPECT_EQ(to_lower(c.in), c.lower) << c.in;
    }
}

TEST(CaseMap, FullMappingInTheRootLocale) {
    expect_cases();
}

TEST(CaseMap, SameResultsUnderATurkishLocale) {
    ::setenv("LANG", "tr_TR.UTF-8", 1);
    UErrorCode status = U_ZERO_ERROR;
    uloc_setDefault("tr_TR", &status);
    ASSERT_TRUE(U_SUCCESS(status));
    expect_cases();
    uloc_setDefault("en_US", &status);
}

}  // namespace
}  // namespace zorv::text
