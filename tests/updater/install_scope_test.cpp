/*
 * Checks how the place of the program decides between an installation for one user and one for all
 * users. runs_per_user is given Windows paths as plain text, so its rule can be tried without such
 * files; installation_scope is tried with real files, folders and links below a temporary home.
 * Both compare whole path components, not leading characters.
 */
#include "updater/install_scope.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_home.hpp"

namespace zorv::updater {
namespace {

namespace fs = std::filesystem;

TEST(RunsPerUser, WindowsRuleByComponents) {
    struct Case {
        std::string_view exe, folder;
        bool per_user;
    };
    // The drive letter may differ in case, the other components may not. Doubled, trailing or
    // forward slashes and "." make no difference, but ".." is not resolved: "a\..\a" does not
    // match although it leads back to the same folder. An empty folder has no component that could
    // differ, so any path lies under it.
    const Case cases[] = {
        {R"(C:\Users\a\AppData\Local\ZORV\zorv.exe)", R"(C:\Users\a\AppData\Local)", true},
        {R"(c:\Users\a\AppData\Local\ZORV\zorv.exe)", R"(C:\Users\a\AppData\Local)", true},
        {R"(C:\Users\a\AppData\Local\ZORV\zorv.exe)", R"(C:\Users\a\appdata\Local)", false},
        {R"(C:\Users\a\AppData\Local\ZORV\zorv.exe)", R"(C:\Users\a\AppData\Local\)", true},
        {R"(C:\Users\a\AppData\Local\ZORV\zorv.exe)", R"(C:/Users//a/./AppData/Local)", true},
        {R"(C:\Users\a\AppData\LocalX\zorv.exe)", R"(C:\Users\a\AppData\Local)", false},
        {R"(C:\Users\a\..\a\AppData\Local\zorv.exe)", R"(C:\Users\a\AppData\Local)", false},
        {R"(C:\Program Files\ZORV\zorv.exe)", R"(C:\Users\a\AppData\Local)", false},
        {R"(D:\Users\a\AppData\Local\zorv.exe)", R"(C:\Users\a\AppData\Local)", false},
        {R"(C:\Users)", R"(C:\Users\a)", false},
        {R"(C:\anything\zorv.exe)", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runs_per_user(c.exe, c.folder), c.per_user) << c.exe << " under " << c.folder;
}

TEST(InstallationScope, CanonicalPathsByComponents) {
    testing::TempDir home;
    const fs::path local = home.path() / ".local";
    fs::create_directories(local / "bin");
    fs::create_directories(home.path() / "opt");
    std::ofstream(local / "bin" / "zorv") << "";
    std::ofstream(home.path() / "opt" / "zorv") << "";
    // ~/.local behind a link, as some homes keep it on another disk.
    fs::create_directories(home.path() / "disk" / "local" / "bin");
    std::ofstream(home.path() / "disk" / "local" / "bin" / "zorv") << "";
    // The link is used below once as the folder and once within the program's path; both must be
    // followed to the same place.
    fs::create_directory_symlink(home.path() / "disk" / "local", home.path() / "linked");
    fs::create_directories(home.path() / ".localx");
    std::ofstream(home.path() / ".localx" / "zorv") << "";

    EXPECT_EQ(installation_scope(local / "bin" / "zorv", local), InstallScope::per_user);
    EXPECT_EQ(installation_scope(home.path() / "opt" / "zorv", local), InstallScope::all_users);
    EXPECT_EQ(
        installation_scope(home.path() / "disk" / "local" / "bin" / "zorv", home.path() / "linked"),
        InstallScope::per_user);
    EXPECT_EQ(
        installation_scope(home.path() / "linked" / "bin" / "zorv", home.path() / "disk" / "local"),
        InstallScope::per_user);
    // Begins with the letters of .local but is a folder beside it.
    EXPECT_EQ(installation_scope(home.path() / ".localx" / "zorv", local), InstallScope::all_users);
    // A folder that does not exist gives all_users, not an error.
    EXPECT_EQ(installation_scope(local / "bin" / "zorv", home.path() / "missing"),
              InstallScope::all_users);
}

}  // namespace
}  // namespace zorv::updater
