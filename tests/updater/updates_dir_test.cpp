/*
 * Pins two path rules: updates_dir() resolves beneath the home folder that TempHome sets up, and
 * windows_updates_dir() prefixes a fixed folder with the drive text, falling back to C: when that
 * is absent or not Unicode.
 */
#include "updater/updates_dir.hpp"

#include <gtest/gtest.h>

#include "support/temp_home.hpp"

namespace zorv::updater {
namespace {

TEST(UpdatesDir, InTheHomeFolder) {
    testing::TempHome home;
    EXPECT_EQ(updates_dir().value(), home.path() / "ZORV" / "Updates");
    // Asking for the path must not create it, nor its parent.
    EXPECT_FALSE(std::filesystem::exists(home.path() / "ZORV"));
}

TEST(UpdatesDir, WindowsRuleFromSystemDrive) {
    struct Case {
        std::optional<std::string_view> drive;
        std::string_view folder;
    };
    const Case cases[] = {
        {"D:", R"(D:\ZORV\Updates)"},   {std::nullopt, R"(C:\ZORV\Updates)"},
        {"", R"(\ZORV\Updates)"},       {" E: ", R"( E: \ZORV\Updates)"},  // used unchanged
        {"\xff", R"(C:\ZORV\Updates)"},                                    // not Unicode
    };
    for (const auto& c : cases)
        EXPECT_EQ(windows_updates_dir(c.drive), c.folder);
}

}  // namespace
}  // namespace zorv::updater
