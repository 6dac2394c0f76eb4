/*
 * Checks three helpers for names in the file dialogs: one replaces unfit characters, one adds a
 * missing extension, and one builds a filter pattern that ignores case.
 */
#include "shell/file_names.hpp"

#include <gtest/gtest.h>

namespace zorv::shell {
namespace {

TEST(SanitizeFileName, EachOfTheNineUnfitCharactersBecomesASpace) {
    // Each character is replaced one for one and runs are not collapsed, so the colon and the
    // space in "4: East" leave two spaces. The first two names together cover all nine characters.
    const struct {
        std::string_view name;
        std::string_view fit;
    } cases[] = {
        {"Villa/Block 4: East? - ZORV.pdf", "Villa Block 4  East  - ZORV.pdf"},
        {R"(a\b*c"d<e>f|g)", "a b c d e f g"},
        {"فيلا/الشرق - ZORV.pdf", "فيلا الشرق - ZORV.pdf"},
        // Control characters, dots and spaces at the ends are the dialog's business.
        {" .tab\there. ", " .tab\there. "},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sanitize_file_name(c.name), c.fit) << c.name;
}

TEST(WithDefaultExtension, OnlyANameWithoutExtensionGetsOne) {
    const struct {
        const char* typed;
        const char* chosen;
    } cases[] = {
        {"/home/u/report", "/home/u/report.pdf"},
        {"/home/u/report.pdf", "/home/u/report.pdf"},
        {"/home/u/report.PDF", "/home/u/report.PDF"},
        {"/home/u/report.old", "/home/u/report.old"},  // an extension of the user's own
        {"/home/u.d/report", "/home/u.d/report.pdf"},  // a dot in a folder is no extension
        {"/home/u/تقرير", "/home/u/تقرير.pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(with_default_extension(c.typed, "pdf"), c.chosen) << c.typed;
}

TEST(ExtensionPattern, MatchesTheExtensionInAnyCase) {
    EXPECT_EQ(extension_pattern("pdf"), "*.[pP][dD][fF]");
    EXPECT_EQ(extension_pattern("zvproj"), "*.[zZ][vV][pP][rR][oO][jJ]");
    EXPECT_EQ(extension_pattern("XLSX"), "*.[xX][lL][sS][xX]");
    // A digit has no case, so it stays outside the brackets.
    EXPECT_EQ(extension_pattern("db2"), "*.[dD][bB]2");
}

}  // namespace
}  // namespace zorv::shell
