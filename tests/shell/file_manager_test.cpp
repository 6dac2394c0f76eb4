/*
 * Checks that opening a path in the file manager runs xdg-open with a single file address, and
 * that a missing xdg-open comes back as an error text. The fixture puts its own xdg-open script on
 * PATH, which records its arguments in a file. The tests wait for that file, because the script
 * runs as a separate process.
 */
#include "shell/file_manager.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/temp_home.hpp"

namespace zorv::shell {
namespace {

// PATH holds only a stand-in xdg-open that writes down its arguments.
class FileManagerTest : public ::testing::Test {
  protected:
    FileManagerTest() : old_path_(std::getenv("PATH")) {
        const auto script = bin_.path() / "xdg-open";
        // Writes the argument count and then each argument on its own line. The text goes to a
        // .new file that is renamed when complete, so received() cannot read half of it. mv needs
        // its full path because PATH no longer leads to it.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record_.string()
                              << ".new'\n"
                              << "/bin/mv '" << record_.string() << ".new' '" << record_.string()
                              << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        setenv("PATH", bin_.path().c_str(), 1);
    }
    ~FileManagerTest() override { setenv("PATH", old_path_.c_str(), 1); }

    // xdg-open's arguments, once it has run.
    std::vector<std::string> received() {
        // Waits up to 500 x 10 ms, or five seconds. If the script never ran, the result is empty
        // and the size check in the test fails.
        for (int i = 0; i < 500 && !std::filesystem::exists(record_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    testing::TempDir bin_;
    testing::TempDir out_;
    // Built from out_, so it must stay declared after it.
    std::filesystem::path record_ = out_.path() / "args";
    std::string old_path_;
};

std::string path_of(const std::string& uri) {
    gchar* path = g_filename_from_uri(uri.c_str(), nullptr, nullptr);
    std::string text = path ? path : "(not a file address)";
    g_free(path);
    return text;
}

TEST_F(FileManagerTest, XdgOpenGetsOneFileAddressThatNoPathCanTurnIntoAnOption) {
    // Holds an option, a space, shell syntax and Arabic letters. A count of 1 shows that nothing
    // split it, and decoding the address must give back the same path.
    const std::string tricky = "/tmp/--help x;$(touch y)/تقرير.pdf";
    ASSERT_TRUE(open_in_file_manager(tricky));
    const auto args = received();
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0], "1");
    EXPECT_TRUE(args[1].starts_with("file:///")) << args[1];
    EXPECT_EQ(path_of(args[1]), tricky);
}

TEST_F(FileManagerTest, ARelativePathIsOpenedFromTheCurrentFolder) {
    // Handed on as it is, this name would read as an option; as an absolute address it cannot.
    ASSERT_TRUE(open_in_file_manager("-x"));
    const auto args = received();
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(path_of(args[1]), (std::filesystem::current_path() / "-x").string());
}

TEST_F(FileManagerTest, WithoutXdgOpenTheSystemsTextIsTheAnswer) {
    // This folder has no xdg-open in it. The fixture's destructor restores the real PATH.
    setenv("PATH", out_.path().c_str(), 1);
    const auto opened = open_in_file_manager("/tmp");
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.error().find("xdg-open"), std::string::npos) << opened.error();
}

}  // namespace
}  // namespace zorv::shell
