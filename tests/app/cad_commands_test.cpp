/*
 * Builds AutoCAD export folders in a temporary home and checks how the commands find, accept and
 * read them. An export reaches the program in two ways: handed over by a second start of the
 * program and fetched with take_cad_send, or found by latest_cad_export as the newest
 * quantities.csv. A handed-over export waits until a logged-in user takes it, and is used up even
 * when it is refused. The last tests cover the CAD folder itself and the search for the Lisp tool.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/cad_commands.hpp"
#include "app/commands_fixture.hpp"

namespace zorv::app {
namespace {

namespace fs = std::filesystem;

class CadCommands : public testing::CommandsTest {
  protected:
    // Only the path; tests create the folder when they need it, and some rely on its absence.
    fs::path cad() const { return home.path() / "ZORV/CAD"; }

    // An export whose quantities.csv was last changed `seconds` after 2024-01-01.
    fs::path make_export(const fs::path& folder, bool with_tables, int seconds = 0,
                         std::string_view quantities = "a,b\n1,2\n") {
        fs::create_directories(folder);
        std::ofstream(folder / "quantities.csv", std::ios::binary) << quantities;
        if (with_tables) std::ofstream(folder / "tables_raw.csv") << "جدول";
        // Set after the writing, which would otherwise leave the present time.
        fs::last_write_time(folder / "quantities.csv",
                            fs::file_time_type::clock::from_sys(
                                std::chrono::sys_days{std::chrono::year{2024} / 1 / 1} +
                                std::chrono::seconds(seconds)));
        return folder;
    }
    // Hands the folder over as a second start of the program would, with quotation marks inside
    // the argument itself. The expected answers have none, so they are taken off on the way.
    void hand_over(const fs::path& folder) {
        application->on_second_instance({"zorv", "--cad-send", "\"" + folder.string() + "\""},
                                        "/elsewhere");
    }
    // The folder of the export answered, or the answer itself.
    std::string folder_of(const std::string& answer_text) {
        // Cuts at the next quotation mark without undoing JSON escapes:
        // {"folder":"/h/a","project":... gives /h/a. Errors and null do not start with the prefix
        // and come back whole, so one comparison serves for both outcomes.
        const std::string prefix = R"({"folder":")";
        if (!answer_text.starts_with(prefix)) return answer_text;
        return answer_text.substr(prefix.size(),
                                  answer_text.find('"', prefix.size()) - prefix.size());
    }
};

// With 0 seconds the file's time is 2024-01-01 at midnight UTC, which is 1704067200. The project's
// name is that of the folder, and a viewer's login is enough.
TEST_F(CadCommands, TakesAHandedOverExportOnce) {
    const auto folder = make_export(cad() / "برج", true);
    hand_over(folder);
    login_as("view");
    const std::string answer_text = answer("take_cad_send");
    EXPECT_EQ(
        answer_text,
        R"({"folder":")" + folder.string() +
            R"(","project":"برج","modified":1704067200,"quantities":"a,b\n1,2\n","tables":"جدول"})");
    EXPECT_EQ(answer("take_cad_send"), "null");
}

TEST_F(CadCommands, WaitsForALoginAndRefusesFoldersOutsideTheCadFolder) {
    const auto outside = make_export(home.path() / "elsewhere", false);
    hand_over(outside);
    ASSERT_TRUE(call("logout"));
    // Refused for want of a login, the export stays waiting; the engineer's call below gets it and
    // is told that it lies outside. That answer uses it up, so the next one is null.
    EXPECT_EQ(answer("take_cad_send"), "ERR: يجب تسجيل الدخول أولاً");
    fs::create_directories(cad());
    login_as("eng");
    EXPECT_EQ(answer("take_cad_send"),
              "ERR: التصدير مش في " + cad().string() + " — استخدم «جلب آخر تصدير من الأوتوكاد»");
    EXPECT_EQ(answer("take_cad_send"), "null");
}

TEST_F(CadCommands, AcceptsOnlyFoldersBelowTheCadFolderAsTheyReallyAre) {
    login_as("eng");
    make_export(cad() / "a", true);
    make_export(cad() / "a/b", false);
    make_export(home.path() / "elsewhere", false);
    // The link's own path lies in the CAD folder but its target does not, so the folder is judged
    // by where it really leads.
    fs::create_symlink(home.path() / "elsewhere", cad() / "link-out");
    make_export(cad() / "linked-file", false);
    // Here the folder is genuine and its quantities.csv is a link to a file outside. The link is
    // not followed, and the system's error is passed on.
    fs::remove(cad() / "linked-file/quantities.csv");
    fs::create_symlink(home.path() / "elsewhere/quantities.csv",
                       cad() / "linked-file/quantities.csv");
    fs::create_directories(cad() / "pipe");
    // Opening a pipe for reading can wait for ever for a writer, so it must be refused as no
    // regular file.
    ASSERT_EQ(mkfifo((cad() / "pipe/quantities.csv").c_str(), 0600), 0);
    make_export(cad() / "bad-text", false, 0, "\xFF\xFE");

    const std::string outside =
        "ERR: التصدير مش في " + cad().string() + " — استخدم «جلب آخر تصدير من الأوتوكاد»";
    const struct {
        fs::path folder;
        std::string expected;  // the folder answered, or the error
    } cases[] = {
        {cad() / "a", (cad() / "a").string()},
        {cad() / "a/b", (cad() / "a/b").string()},         // two levels down
        {cad().string() + "/a/", cad().string() + "/a/"},  // as handed over
        {cad(), outside},                                  // the CAD folder itself
        {cad().parent_path(), outside},
        {home.path() / "elsewhere", outside},
        {cad() / "link-out", outside},  // a link inside that leads out
        {cad() / "missing", outside},
        {cad().string() + "/\xFF", outside},  // not UTF-8
        {cad() / "linked-file",
         "ERR: تعذّر قراءة quantities.csv: Too many levels of symbolic links"},
        {cad() / "pipe", "ERR: تعذّر قراءة quantities.csv: not a regular file"},
        {cad() / "bad-text", "ERR: تعذّر قراءة quantities.csv: stream did not contain valid UTF-8"},
    };
    // A second take after each case shows that nothing stays waiting, whether the folder was
    // accepted or refused, so no case can disturb the next.
    for (const auto& c : cases) {
        hand_over(c.folder);
        EXPECT_EQ(folder_of(answer("take_cad_send")), c.expected) << c.folder;
        EXPECT_EQ(answer("take_cad_send"), "null") << c.folder;
    }
    // A path that ends in a slash has an empty last part; the project must still be named "a".
    hand_over(cad() / "a/");
    EXPECT_NE(answer("take_cad_send").find(R"("project":"a")"), std::string::npos);
}

// "a-tie" and "b-tie" share the time 20, and the first by name wins although it was made later.
// The export at 30 is newer but passed over for its name, and folders without a quantities.csv do
// not count.
TEST_F(CadCommands, LatestExportIsTheNewestQuantitiesFile) {
    login_as("view");
    EXPECT_EQ(answer("latest_cad_export"), "null");  // no CAD folder
    fs::create_directories(cad() / "no-export");
    EXPECT_EQ(answer("latest_cad_export"), "null");

    make_export(cad() / "old", true, 10);
    make_export(cad() / "b-tie", false, 20);
    make_export(cad() / "a-tie", false, 20);
    make_export(cad() / "\xFF-newest", false, 30);  // a name the page cannot read
    fs::create_directories(cad() / "z-newer-folder-only");
    EXPECT_EQ(folder_of(answer("latest_cad_export")), (cad() / "a-tie").string());

    make_export(cad() / "newest", false, 40, "\xC3");
    EXPECT_EQ(answer("latest_cad_export"),
              "ERR: تعذّر قراءة quantities.csv: stream did not contain valid UTF-8");  // no fallback
    fs::remove_all(cad() / "newest");
    fs::create_directories(cad() / "pipe");
    ASSERT_EQ(mkfifo((cad() / "pipe/quantities.csv").c_str(), 0600), 0);
    // The present is later than the 2024 times of the others, so the pipe is chosen as the newest
    // and then refused, with no falling back to "a-tie".
    fs::last_write_time(cad() / "pipe/quantities.csv", fs::file_time_type::clock::now());
    EXPECT_EQ(answer("latest_cad_export"), "ERR: تعذّر قراءة quantities.csv: not a regular file");
    ASSERT_TRUE(call("logout"));
    EXPECT_EQ(answer("latest_cad_export"), "ERR: يجب تسجيل الدخول أولاً");
}

TEST_F(CadCommands, CadFolderIsNamedCreatedAndShownWithoutALogin) {
    ASSERT_TRUE(call("logout"));
    EXPECT_EQ(answer("cad_dir"), "\"" + cad().string() + "\"");
    // Asking for the path creates nothing; open_cad_dir does.
    EXPECT_FALSE(fs::exists(cad()));
    EXPECT_EQ(answer("open_cad_dir"), "null");
    EXPECT_TRUE(fs::is_directory(cad()));
    ASSERT_EQ(host.opened.size(), 1U);
    EXPECT_EQ(host.opened[0], cad());

    // A plain file now stands where the parent folder should be, so the CAD folder cannot be made
    // and the error names its path.
    fs::remove_all(home.path() / "ZORV");
    std::ofstream(home.path() / "ZORV") << "a file where the folder belongs";
    EXPECT_TRUE(answer("open_cad_dir").starts_with("ERR: تعذّر إنشاء " + cad().string() + ": "));
}

TEST_F(CadCommands, LispToolIsFoundOnlyAsAFile) {
    testing::TempDir resources;
    EXPECT_EQ(find_lisp_tool(resources.path()), std::nullopt);  // missing
    fs::create_directory(resources.path() / "kx.lsp");
    EXPECT_EQ(find_lisp_tool(resources.path()), std::nullopt);  // a folder of that name
    fs::remove(resources.path() / "kx.lsp");
    std::ofstream(resources.path() / "kx.lsp") << "(defun c:kxexport ())";
    EXPECT_EQ(find_lisp_tool(resources.path()), resources.path().string());
    EXPECT_EQ(answer("lisp_tool_dir"), "null");  // nothing installed beside the test program
}

}  // namespace
}  // namespace zorv::app
