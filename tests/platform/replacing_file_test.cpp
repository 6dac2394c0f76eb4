#include "platform/replacing_file.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <set>
#include <string>

#include "support/file_text.hpp"
#include "support/temp_home.hpp"

namespace zorv::platform {
namespace {

namespace fs = std::filesystem;

using zorv::testing::read_file_text;
using zorv::testing::write_file_text;

TEST(TemporaryName, StemThenTmpThenTheAttemptThenTheSuffix) {
    const struct {
        const char* target;
        const char* suffix;
        unsigned attempt;
        const char* name;
    } cases[] = {
        {"/d/مشروع.zvproj", "", 1, "/d/مشروع.tmp"},
        {"/d/a.b.zvproj", "", 1, "/d/a.b.tmp"},   // only the last extension goes
        {"/d/a", "", 1, "/d/a.tmp"},              // no extension
        {"/d/.zvproj", "", 1, "/d/.zvproj.tmp"},  // only the extension: a hidden name
        {"/d/a.zvproj", "", 2, "/d/a.tmp-2"},
        {"/d/a.zvproj", "", 17, "/d/a.tmp-17"},
        {"/d/bill.xlsx", ".xlsx", 1, "/d/bill.tmp.xlsx"},
        {"/d/bill.xlsx", ".xlsx", 2, "/d/bill.tmp-2.xlsx"},
        {"/d/bill", ".xlsx", 1, "/d/bill.tmp.xlsx"},
        {"/d/a.b.XLSX", ".xlsx", 1, "/d/a.b.tmp.xlsx"},
        {"/d/bill.tmp.xlsx", ".xlsx", 1, "/d/bill.tmp.tmp.xlsx"},
        {"rel/فيلا - ZORV.xlsx", ".xlsx", 1, "rel/فيلا - ZORV.tmp.xlsx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(temporary_name(c.target, c.suffix, c.attempt), fs::path(c.name)) << c.target;
}

class ReplacingFileTest : public ::testing::Test {
  protected:
    std::set<std::string> names() const {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            found.insert(entry.path().filename().string());
        return found;
    }

    // Writes `bytes` through a replacing file and moves it onto the target.
    std::expected<void, std::string> save(const std::string& bytes) {
        auto file = ReplacingFile::create_beside(target, "");
        if (!file) return std::unexpected(file.error());
        if (auto written = file->write(bytes); !written) return written;
        return file->replace_target();
    }

    testing::TempDir folder;
    fs::path target = folder.path() / "فيلا.zvproj";
};

TEST_F(ReplacingFileTest, ReplacesTheTargetAndLeavesNothingElse) {
    write_file_text(target, "the older document");
    ASSERT_TRUE(save("the new one"));
    EXPECT_EQ(read_file_text(target), "the new one");
    EXPECT_EQ(names(), std::set<std::string>{"فيلا.zvproj"});
}

// A file of the user's under the temporary name is neither overwritten nor
// removed: the next free name is taken instead.
TEST_F(ReplacingFileTest, KeepsAUsersFileUnderTheTemporaryName) {
    write_file_text(folder.path() / "فيلا.tmp", "the user's notes");
    write_file_text(folder.path() / "فيلا.tmp-2", "more notes");
    auto file = ReplacingFile::create_beside(target, "");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->path(), folder.path() / "فيلا.tmp-3");
    ASSERT_TRUE(file->write("document"));
    ASSERT_TRUE(file->replace_target());
    EXPECT_EQ(read_file_text(folder.path() / "فيلا.tmp"), "the user's notes");
    EXPECT_EQ(read_file_text(folder.path() / "فيلا.tmp-2"), "more notes");
    EXPECT_EQ(names(), (std::set<std::string>{"فيلا.zvproj", "فيلا.tmp", "فيلا.tmp-2"}));
}

// A link under the temporary name, dangling or not, is not followed to write
// somewhere else, and stays as it was.
TEST_F(ReplacingFileTest, LeavesALinkAtTheTemporaryNameAlone) {
    const auto elsewhere = folder.path() / "elsewhere";
    fs::create_directory(elsewhere);
    write_file_text(elsewhere / "kept", "kept");
    fs::create_symlink(elsewhere / "victim", folder.path() / "فيلا.tmp");
    fs::create_symlink(elsewhere / "kept", folder.path() / "فيلا.tmp-2");
    ASSERT_TRUE(save("document"));
    EXPECT_FALSE(fs::exists(elsewhere / "victim"));
    EXPECT_EQ(read_file_text(elsewhere / "kept"), "kept");
    EXPECT_TRUE(fs::is_symlink(folder.path() / "فيلا.tmp"));
    EXPECT_EQ(read_file_text(target), "document");
}

// The write stops part-way (the file-size limit stands in for a full disk):
// the partial temporary file goes and the target stays as it was.
TEST_F(ReplacingFileTest, AFailedWriteLeavesNothingBehind) {
    write_file_text(target, "the older document");
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto result = save("more than four bytes");
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(result, std::unexpected(std::string("File too large")));
    EXPECT_EQ(read_file_text(target), "the older document");
    EXPECT_EQ(names(), std::set<std::string>{"فيلا.zvproj"});
}

// The rename fails (a folder holds the target's name): the complete
// temporary file goes too, and the folder stays as it was.
TEST_F(ReplacingFileTest, AFailedRenameLeavesNothingBehind) {
    fs::create_directory(target);
    write_file_text(target / "inside", "kept");
    EXPECT_EQ(save("document"), std::unexpected(std::string("Is a directory")));
    EXPECT_EQ(names(), std::set<std::string>{"فيلا.zvproj"});
    EXPECT_EQ(read_file_text(target / "inside"), "kept");
}

TEST_F(ReplacingFileTest, AMissingFolderIsTheSystemsText) {
    target = folder.path() / "no such folder" / "a.zvproj";
    EXPECT_EQ(save("document"), std::unexpected(std::string("No such file or directory")));
    EXPECT_TRUE(names().empty());
}

}  // namespace
}  // namespace zorv::platform
