/*
 * Reads real file system entries through read_file and through a folder descriptor, and compares
 * the text or the error. The fixture makes the entries anew for each test. A link is followed by
 * read_file but refused by open_regular_file_at.
 */
#include "platform/files.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "support/temp_home.hpp"

namespace zorv::platform {
namespace {

namespace fs = std::filesystem;

void write_text(const fs::path& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // a test reads it.
    std::ofstream(path, std::ios::binary) << text;
}

class ReadFileTest : public ::testing::Test {
  protected:
    ReadFileTest() {
        write_text(folder.path() / "plain.txt", "hello");
        fs::create_directory(folder.path() / "folder");
        // Opening a pipe for reading normally waits for a writer, and this one has none, so a
        // blocking open would hang the test.
        EXPECT_EQ(mkfifo((folder.path() / "pipe.zvproj").c_str(), 0600), 0);
        fs::create_symlink(folder.path() / "plain.txt", folder.path() / "link.txt");
    }
    testing::TempDir folder;
};

TEST_F(ReadFileTest, AcceptsOnlyRegularFilesAndNeverBlocks) {
    struct Case {
        fs::path path;
        std::expected<std::string, std::string> expected;
    };
    // The last path has a NUL inside. The length 18 (10 + 1 + 7) keeps the part after it; a plain
    // C string would end at plain.txt and name a real file.
    const Case cases[] = {
        {folder.path() / "plain.txt", "hello"},
        {folder.path() / "link.txt", "hello"},  // a link the user named is followed
        {folder.path() / "pipe.zvproj", std::unexpected("not a regular file")},
        {folder.path() / "folder", std::unexpected("not a regular file")},
        {"/dev/zero", std::unexpected("not a regular file")},
        {folder.path() / "missing.txt", std::unexpected("No such file or directory")},
        {folder.path().string() + std::string("/plain.txt\0.zvproj", 18),
         std::unexpected("Invalid argument")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read_file(c.path), c.expected) << c.path;
}

TEST_F(ReadFileTest, RefusesAFileOverTheLimitUnread) {
    // The limit is inclusive: hello has 5 bytes, so 5 admits it and 4 does not.
    EXPECT_EQ(read_file(folder.path() / "plain.txt", 5), "hello");
    EXPECT_EQ(read_file(folder.path() / "plain.txt", 4), std::unexpected("file too large"));
}

TEST_F(ReadFileTest, RelativeToAFolderALinkAtTheNameIsNotFollowed) {
    const int dir = open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(dir, 0);
    const FileDescriptor folder_fd(dir);
    auto plain = open_regular_file_at(folder_fd.get(), "plain.txt");
    ASSERT_TRUE(plain);
    EXPECT_EQ(read_all(*plain), "hello");
    EXPECT_EQ(open_regular_file_at(folder_fd.get(), "link.txt").error(),
              "Too many levels of symbolic links");
    EXPECT_EQ(open_regular_file_at(folder_fd.get(), "pipe.zvproj").error(), "not a regular file");
}

}  // namespace
}  // namespace zorv::platform
