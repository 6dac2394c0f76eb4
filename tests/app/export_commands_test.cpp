/*
 * Sends a whole project in the arguments of export_excel and checks the answer, the dialog that
 * was shown and what is left on disk. The user's choice is queued in dialog_answers before the
 * call; dialogs_shown then tells whether the command got as far as asking. The cases run from a
 * written workbook through cancelling and refusal to a failed save.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/commands_fixture.hpp"
#include "model/project_json.hpp"

namespace zorv::app {
namespace {

namespace fs = std::filesystem;

constexpr const char* viewer_refusal = "ERR: حسابك للاطلاع فقط — اطلب من المدير صلاحية التعديل";

model::Project project_named(std::string name) {
    model::Project project = model::Project::create(std::move(name));
    // One row of content. Designated initialisers must follow the order in which the struct
    // declares its fields; those left out keep their defaults.
    project.misc.push_back({.desc = "قاعدة",
                            .category = "خرسانة مسلحة أخرى",
                            .floor = "الأرضي",
                            .grade = "K300",
                            .count = 1,
                            .length = 2,
                            .width = 1,
                            .height = 0.5,
                            .est_ratio = 80,
                            .cement = "عادي"});
    return project;
}

std::string args_for(const model::Project& project) {
    return R"({"project":)" + model::write_project(project) + "}";
}

std::string quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

class ExportCommands : public testing::CommandsTest {
  protected:
    fs::path target(const char* name) const { return folder.path() / name; }
    std::string export_project(const model::Project& project) {
        return answer("export_excel", args_for(project));
    }
    fs::path live() const { return home.path() / ".local/share/app.zorv.desktop/zt.db"; }

    testing::TempDir folder;
};

TEST_F(ExportCommands, WritesTheWorkbookWhereTheUserChose) {
    login_as("eng");
    host.dialog_answers.push_back(target("فيلا.xlsx"));
    EXPECT_EQ(export_project(project_named("فيلا النخيل")), quoted(target("فيلا.xlsx")));
    ASSERT_EQ(host.dialogs_shown.size(), 1U);
    const auto& dialog = host.dialogs_shown[0];
    EXPECT_EQ(dialog.kind, Host::DialogKind::save);
    EXPECT_EQ(dialog.title, "تصدير الحصر إلى Excel");
    EXPECT_EQ(dialog.filter.name, "ملف Excel (*.xlsx)");
    EXPECT_EQ(dialog.filter.extensions, std::vector<std::string>{"xlsx"});
    EXPECT_EQ(dialog.suggested_name, "فيلا النخيل - ZORV.xlsx");
    std::ifstream written(target("فيلا.xlsx"), std::ios::binary);
    // An .xlsx file is a ZIP archive, which begins with PK. The zeroed buffer can't match if the
    // file is missing or empty.
    char magic[2] = {};
    written.read(magic, 2);
    EXPECT_EQ(std::string(magic, 2), "PK");
}

// The dialog cleans the name for the file system; the command only trims it.
TEST_F(ExportCommands, SuggestedName) {
    login_as("eng");
    const struct {
        const char* name;
        const char* suggestion;
    } cases[] = {
        {"  فيلا  ", "فيلا - ZORV.xlsx"},
        {" \t ", "ZORV - ZORV.xlsx"},
        {"", "ZORV - ZORV.xlsx"},
        {"أ/ب:ج", "أ/ب:ج - ZORV.xlsx"},
    };
    for (const auto& c : cases) {
        // The list grows with each dialog, so it is emptied to keep index 0 the current case. No
        // choice is queued, and the call ends as cancelled, but the suggestion has been recorded
        // by then.
        host.dialogs_shown.clear();
        EXPECT_EQ(export_project(project_named(c.name)), "null");
        ASSERT_EQ(host.dialogs_shown.size(), 1U);
        EXPECT_EQ(host.dialogs_shown[0].suggested_name, c.suggestion) << c.name;
    }
}

TEST_F(ExportCommands, CancelledDialogAnswersNullAndWritesNothing) {
    login_as("admin");
    host.dialog_answers.push_back(std::nullopt);
    EXPECT_EQ(export_project(project_named("فيلا")), "null");
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(ExportCommands, RefusalsComeBeforeTheDialog) {
    const auto refused = [&](const std::string& args) {
        // Assigned, not appended, so unused choices from earlier refusals don't pile up. A usable
        // path is offered on purpose: if a dialog did open, the export could go through and the
        // checks below would see it.
        host.dialog_answers = {target("x.xlsx")};
        host.dialogs_shown.clear();
        std::string reply = answer("export_excel", args);
        EXPECT_TRUE(host.dialogs_shown.empty()) << reply;
        EXPECT_FALSE(fs::exists(target("x.xlsx"))) << reply;
        return reply;
    };
    ASSERT_TRUE(call("logout"));
    EXPECT_EQ(refused(args_for(project_named("فيلا"))), "ERR: يجب تسجيل الدخول أولاً");
    login_as("view");
    EXPECT_EQ(refused(args_for(project_named("فيلا"))), viewer_refusal);
    // An engineer may export, so from here on it is the arguments that are refused.
    login_as("eng");
    EXPECT_EQ(refused(R"({"project":5})").rfind("ERR: ", 0), 0U);
    EXPECT_EQ(refused("{}").rfind("ERR: ", 0), 0U);
}

// Moving a workbook over the program's database would destroy every project.
TEST_F(ExportCommands, RefusesTheLiveDatabase) {
    login_as("eng");
    // A stored project to look for afterwards, as proof that the database survived.
    ASSERT_EQ(answer("new_project", R"({"name":"فيلا"})"), "1");
    // SQLite keeps recent changes in the -wal file and shares its index through -shm, so these
    // must be refused like the database itself.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path path = live().string() + suffix;
        host.dialog_answers.push_back(path);
        const std::string reply = export_project(project_named("فيلا"));
        EXPECT_EQ(reply.rfind("ERR: هذا ملف قاعدة البيانات التي يعمل عليها البرنامج", 0), 0U)
            << suffix << ": " << reply;
    }
    EXPECT_NE(answer("list_projects").find(R"("name":"فيلا")"), std::string::npos);
    EXPECT_FALSE(fs::exists(live().parent_path() / "zt.tmp.xlsx"));
}

TEST_F(ExportCommands, SaveFailureIsTheAnswer) {
    login_as("eng");
    // A folder already has the chosen name, so the workbook can't take its place.
    fs::create_directory(target("bill.xlsx"));
    host.dialog_answers.push_back(target("bill.xlsx"));
    EXPECT_EQ(export_project(project_named("فيلا")),
              "ERR: تعذّر حفظ الملف (هل هو مفتوح في Excel؟): Is a directory");
    // The one entry left is that folder, so the failed save has left no temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace zorv::app
