/*
 * Checks the private copy made of an installer. The fixture writes an installer into an update
 * folder and keeps its manifest and path as the candidate. The tests call prepare_installer_copy
 * on it, some after changing the source or what stands under the target name, and then look at the
 * private folder or the error text.
 */
#include "updater/installer_copy.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "support/temp_home.hpp"
#include "support/update_files.hpp"

namespace zorv::updater {
namespace {

namespace fs = std::filesystem;

// The file's bytes unchanged; a file that cannot be opened reads as empty text.
std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

class InstallerCopyTest : public ::testing::Test {
  protected:
    testing::TempDir temp;
    testing::UpdateFolder folder{temp.path() / "Updates"};
    fs::path private_dir = temp.path() / "private";
    // The version starts with a blank on purpose: it must reach the copy's name untrimmed. It is
    // built from folder and so has to be declared after it.
    UpdateCandidate candidate{folder.add_installer("setup.run", "#!/bin/sh\necho hi\n", " 1.0.0"),
                              folder.path() / "setup.run"};

    void SetUp() override { fs::create_directory(private_dir); }
};

TEST_F(InstallerCopyTest, CopiesUnderTheVersionAsWrittenOnlyForThisUser) {
    const auto copy = prepare_installer_copy(candidate, private_dir);
    ASSERT_TRUE(copy) << copy.error();
    EXPECT_EQ(*copy, private_dir / "ZORV_update_ 1.0.0.run");
    EXPECT_EQ(read(*copy), "#!/bin/sh\necho hi\n");
    struct stat info {};
    // lstat does not follow links, so a link in place of the copy would show as itself.
    ASSERT_EQ(lstat(copy->c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700U);
}

TEST_F(InstallerCopyTest, ReplacesWhateverHasTheName) {
    const fs::path target = private_dir / "ZORV_update_ 1.0.0.run";
    // A link planted under the name must not send the copy elsewhere.
    const fs::path elsewhere = temp.path() / "elsewhere";
    std::ofstream(elsewhere) << "keep";
    fs::create_symlink(elsewhere, target);
    ASSERT_TRUE(prepare_installer_copy(candidate, private_dir));
    EXPECT_EQ(read(elsewhere), "keep");
    EXPECT_FALSE(fs::is_symlink(target));
    // A second install of the same version replaces the first copy.
    ASSERT_TRUE(prepare_installer_copy(candidate, private_dir));
    EXPECT_EQ(read(target), "#!/bin/sh\necho hi\n");
}

TEST_F(InstallerCopyTest, AChangedInstallerLeavesNoCopy) {
    folder.write("setup.run", "#!/bin/sh\necho HI\n");  // same length, other bytes
    EXPECT_EQ(prepare_installer_copy(candidate, private_dir).error(), installer_changed_text);
    // Nothing may remain, not even an unfinished copy.
    EXPECT_TRUE(fs::is_empty(private_dir));
}

TEST_F(InstallerCopyTest, CopyFailuresSayWhy) {
    fs::remove(folder.path() / "setup.run");
    EXPECT_EQ(prepare_installer_copy(candidate, private_dir).error(),
              "تعذّر تجهيز المثبّت: No such file or directory");
    // With the source back in place, only the missing target folder can cause the second failure.
    folder.write("setup.run", "#!/bin/sh\necho hi\n");
    EXPECT_EQ(prepare_installer_copy(candidate, temp.path() / "no-folder").error(),
              "تعذّر تجهيز المثبّت: No such file or directory");
}

}  // namespace
}  // namespace zorv::updater
