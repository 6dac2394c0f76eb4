/*
 * Drives saving a project as a file, opening one, and picking up a file named on a command line.
 * Dialogs are played by the fake host: a test queues the user's choices in dialog_answers before
 * the call and afterwards reads dialogs_shown to see what was asked. Files for the user go mostly
 * into folder, while the database lies under home, so a check that folder is empty isn't disturbed
 * by the application's own files.
 */
#include "app/document_commands.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/commands_fixture.hpp"
#include "model/project_json.hpp"

namespace zorv::app {
namespace {

namespace fs = std::filesystem;

constexpr const char* viewer_refusal = "ERR: حسابك للاطلاع فقط — اطلب من المدير صلاحية التعديل";
constexpr const char* login_first = "ERR: يجب تسجيل الدخول أولاً";

// A path as the JSON text of a reply.
std::string path_json(const fs::path& path) {
    // The path is put between quotes without escaping, so the paths passed here must not hold
    // quotes or backslashes.
    return "\"" + path.string() + "\"";
}

// Runs the test from another folder and goes back when it ends.
class InFolder {
  public:
    // The current folder belongs to the whole process. It is saved in the initialiser, before the
    // body changes it, and the destructor puts it back even when an ASSERT leaves the test early.
    explicit InFolder(const fs::path& folder) : saved_(fs::current_path()) {
        fs::current_path(folder);
    }
    ~InFolder() { fs::current_path(saved_); }

  private:
    fs::path saved_;
};

TEST(SuggestedDocumentName, TrimsAndDropsWhatFileSystemsRefuse) {
    const struct {
        // A std::string built with a length, since a plain C string would end at the NUL in one
        // case. That case splits its literal before the c because \x7fc would be read as a single
        // escape.
        std::string name;
        std::string suggested;
    } cases[] = {
        {"  أ:ب؟*  ", "أب؟.zvproj"},  // the Arabic question mark stays
        {"فيلا الروضة", "فيلا الروضة.zvproj"},
        {"a/b\\c|d\"e<f>g", "abcdefg.zvproj"},
        {"a |", "a .zvproj"},  // removal can leave a space at the end
        {"a.b", "a.b.zvproj"},
        {"", "مشروع.zvproj"},
        {" \t\xE3\x80\x80", "مشروع.zvproj"},  // U+3000 is white space
        {"???", "مشروع.zvproj"},              // never the hidden name ".zvproj"
        {std::string("a\0b\x1f\x7f"
                     "c",
                     6),
         "abc.zvproj"},  // a NUL would cut the name short
        {"\x01\x02", "مشروع.zvproj"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(suggested_document_name(c.name), c.suggested) << c.name;
}

class DocumentCommands : public testing::CommandsTest {
  protected:
    std::string new_project(std::string_view name) {
        return answer("new_project", R"({"name":")" + std::string(name) + "\"}");
    }
    std::string save_file(std::string_view id, std::string_view name) {
        return answer("save_project_file",
                      R"({"id":)" + std::string(id) + R"(,"name":")" + std::string(name) + "\"}");
    }
    std::string open_file(const std::optional<fs::path>& path) {
        return answer("open_project_file",
                      path ? R"({"path":)" + path_json(*path) + "}" : R"({"path":null})");
    }
    // Counts how often the key "id": occurs in the list's text, which is right as long as each
    // project is listed with exactly one such key.
    std::size_t project_count() {
        const std::string list = answer("list_projects");
        std::size_t count = 0;
        for (auto at = list.find("\"id\":"); at != std::string::npos;
             at = list.find("\"id\":", at + 1))
            ++count;
        return count;
    }

    testing::TempDir folder;
};

TEST_F(DocumentCommands, SavedDocumentOpensAsANewProject) {
    login_as("eng");
    const std::string id = new_project("فيلا: الروضة");
    auto project = model::read_project_text(answer("load_project", R"({"id":)" + id + "}")).value();
    project.columns.emplace_back().mark = "C1";
    ASSERT_EQ(answer("save_project",
                     R"({"id":)" + id + R"(,"project":)" + model::write_project(project) + "}"),
              "null");

    const auto target = folder.path() / "فيلا.zvproj";
    host.dialog_answers.push_back(target);
    EXPECT_EQ(save_file(id, "فيلا: الروضة"), path_json(target));
    ASSERT_EQ(host.dialogs_shown.size(), 1U);
    EXPECT_EQ(host.dialogs_shown[0].kind, Host::DialogKind::save);
    EXPECT_EQ(host.dialogs_shown[0].title, "حفظ المشروع كملف");
    EXPECT_EQ(host.dialogs_shown[0].filter.name, "مشروع ZORV (*.zvproj)");
    EXPECT_EQ(host.dialogs_shown[0].filter.extensions, std::vector<std::string>{"zvproj"});
    EXPECT_EQ(host.dialogs_shown[0].suggested_name, "فيلا الروضة.zvproj");

    host.dialog_answers.push_back(target);
    const std::string opened = open_file(std::nullopt);
    EXPECT_EQ(opened, "2");
    ASSERT_EQ(host.dialogs_shown.size(), 2U);
    EXPECT_EQ(host.dialogs_shown[1].kind, Host::DialogKind::open);
    EXPECT_EQ(host.dialogs_shown[1].title, "فتح ملف مشروع");
    EXPECT_EQ(host.dialogs_shown[1].filter.name, "مشروع ZORV (*.zvproj)");
    EXPECT_EQ(host.dialogs_shown[1].suggested_name, "");
    EXPECT_EQ(answer("load_project", R"({"id":2})"),
              answer("load_project", R"({"id":)" + id + "}"));

    // A given path is used without a dialog; the same document again makes
    // another project.
    EXPECT_EQ(open_file(target), "3");
    EXPECT_EQ(host.dialogs_shown.size(), 2U);
}

TEST_F(DocumentCommands, CancelledDialogsAnswerNullAndChangeNothing) {
    login_as("eng");
    const std::string id = new_project("a");
    host.dialog_answers.push_back(std::nullopt);
    EXPECT_EQ(save_file(id, "a"), "null");
    host.dialog_answers.push_back(std::nullopt);
    EXPECT_EQ(open_file(std::nullopt), "null");
    EXPECT_EQ(host.dialogs_shown.size(), 2U);
    EXPECT_TRUE(fs::is_empty(folder.path()));
    EXPECT_EQ(project_count(), 1U);
}

// The permission check comes before any dialog.
TEST_F(DocumentCommands, OnlyEditorsSeeTheDialogs) {
    // admin is still logged in from the set-up and may create the project; the loop then moves to
    // callers who may not.
    const std::string id = new_project("a");
    for (const bool viewer : {true, false}) {
        if (viewer) {
            login_as("view");
        } else {
            ASSERT_TRUE(call("logout"));
        }
        const char* refusal = viewer ? viewer_refusal : login_first;
        EXPECT_EQ(save_file(id, "a"), refusal);
        EXPECT_EQ(open_file(std::nullopt), refusal);
        // A given path needs no dialog, and x.zvproj doesn't exist; getting the refusal instead of
        // a file error shows that the account is checked before the path is used.
        EXPECT_EQ(open_file(folder.path() / "x.zvproj"), refusal);
    }
    EXPECT_TRUE(host.dialogs_shown.empty());
}

TEST_F(DocumentCommands, SaveOfAMissingProjectShowsTheDialogThenFails) {
    login_as("eng");
    // The project is looked up after the user has chosen, so one dialog is shown, but no file may
    // be left at the chosen path.
    host.dialog_answers.push_back(folder.path() / "x.zvproj");
    EXPECT_EQ(save_file("99", "x"), "ERR: المشروع رقم 99 غير موجود");
    EXPECT_EQ(host.dialogs_shown.size(), 1U);
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

// Renaming the document over the program's own database would destroy it.
TEST_F(DocumentCommands, SaveRefusesTheLiveDatabase) {
    login_as("eng");
    const std::string id = new_project("a");
    const fs::path live = home.path() / ".local/share/app.zorv.desktop/zt.db";
    host.dialog_answers.push_back(live);
    // rfind with position 0 tests for a prefix, which leaves the rest of the message free to
    // change.
    EXPECT_EQ(save_file(id, "a").rfind("ERR: هذا ملف قاعدة البيانات التي يعمل عليها البرنامج", 0),
              0U);
    EXPECT_EQ(project_count(), 1U);
    // A refused save must not leave a temporary file beside the database either.
    EXPECT_FALSE(fs::exists(live.parent_path() / "zt.tmp"));
}

TEST_F(DocumentCommands, OpenFailuresAnswerTheFileError) {
    login_as("eng");
    // A plain open for reading would block on a pipe that nobody writes to, so this case would
    // hang if the kind of file weren't checked.
    ASSERT_EQ(mkfifo((folder.path() / "pipe.zvproj").c_str(), 0600), 0);
    // Serves two cases: it is the shorter name that a cut at the NUL would reach, and its {} is
    // valid JSON that lacks format, noticed at the brace in column 2.
    std::ofstream(folder.path() / "x.zvproj") << "{}";
    const struct {
        std::string args;
        std::string answer;
    } cases[] = {
        {R"({"path":)" + path_json(folder.path() / "missing.zvproj") + "}",
         "ERR: خطأ في الملف: No such file or directory"},
        {R"({"path":)" + path_json(folder.path() / "pipe.zvproj") + "}",
         "ERR: خطأ في الملف: not a regular file"},
        // The system call would open the shorter name before the NUL.
        {R"({"path":")" + (folder.path() / "x.zvproj").string() + R"(\u0000.txt"})",
         "ERR: خطأ في الملف: Invalid argument"},
        {R"({"path":)" + path_json(folder.path() / "x.zvproj") + "}",
         "ERR: الملف ليس ملف مشروع ZORV: missing field `format` at line 1 column 2"},
        {R"({"path":5})",
         "ERR: invalid args `path` for command `open_project_file`: invalid type: "
         "integer `5`, expected a string"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(answer("open_project_file", c.args), c.answer) << c.args;
    EXPECT_EQ(project_count(), 0U);
}

TEST_F(DocumentCommands, PendingDocumentWaitsForALogin) {
    const auto file = (home.path() / "a.zvproj").string();
    { std::ofstream(file) << "{}"; }
    application->on_second_instance({"zorv", file}, "/elsewhere");
    ASSERT_TRUE(call("logout"));
    // The null for a logged-out caller doesn't use up the waiting path; the first answer after a
    // login does.
    EXPECT_EQ(answer("take_open_file"), "null");
    login_as("view");
    EXPECT_EQ(answer("take_open_file"), path_json(file));
    EXPECT_EQ(answer("take_open_file"), "null");
}

// A later launch's relative name is read in the folder it was started in,
// not in the running program's; the page always gets an absolute path.
TEST_F(DocumentCommands, SecondLaunchReadsARelativePathInItsOwnFolder) {
    fs::create_directory(folder.path() / "here");
    std::ofstream(folder.path() / "here" / "Villa.ZVPROJ") << "{}";
    // The same name also exists in the running program's folder, so reading the path there would
    // find the wrong file instead of failing. The upper-case ending must be recognised too.
    std::ofstream(folder.path() / "Villa.ZVPROJ") << "{}";
    login_as("eng");
    {
        InFolder running(folder.path());
        application->on_second_instance({"zorv", "Villa.ZVPROJ"}, folder.path() / "here");
        // This file doesn't exist: it raises no second event and doesn't displace the path already
        // waiting.
        application->on_second_instance({"zorv", "Gone.zvproj"}, folder.path() / "here");
    }
    // The event carries no path; it tells the page that something waits, and take_open_file hands
    // it over.
    EXPECT_EQ(host.events,
              (std::vector<std::pair<std::string, std::string>>{{"open-file", "null"}}));
    EXPECT_EQ(answer("take_open_file"), path_json(folder.path() / "here" / "Villa.ZVPROJ"));
    EXPECT_EQ(answer("take_open_file"), "null");
}

TEST_F(DocumentCommands, StartUpDocumentIsMadeAbsolute) {
    std::ofstream(folder.path() / "start.zvproj") << "{}";
    // A second application is started on the same home folder, so the admin made by the fixture
    // can log in to it.
    testing::FakeHost other_host;
    std::unique_ptr<Application> started;
    {
        InFolder running(folder.path());
        auto setup = Application::setup(other_host, {"zorv", "--flag", "start.zvproj"});
        ASSERT_TRUE(setup) << setup.error();
        // Kept beyond the block, so the path is asked for once the old folder is back and a
        // relative name would no longer lead to the file.
        started = std::move(*setup);
    }
    ASSERT_TRUE(started->call("login", R"({"username":"admin","password":"12345678"})"));
    EXPECT_EQ(started->call("take_open_file", "{}").value(),
              path_json(folder.path() / "start.zvproj"));
}

}  // namespace
}  // namespace zorv::app
