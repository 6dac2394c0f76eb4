/*
 * Takes projects through their commands, from creation to deletion, and then checks how lists cope
 * with stored texts that are not UTF-8. The first test is one sequence in which later steps rely
 * on the ids and contents left by earlier ones. The second writes bytes through SQL, reads them
 * through the commands and finally looks at the stored bytes again.
 */
#include <gtest/gtest.h>

#include "app/commands_fixture.hpp"
#include "model/project_json.hpp"
#include "text/utf8.hpp"

namespace zorv::app {
namespace {

class ProjectCommands : public testing::CommandsTest {};

TEST_F(ProjectCommands, NewListLoadSaveDuplicateDelete) {
    login_as("eng");
    // A name of spaces and tabs is empty once trimmed and is refused; the next call shows the
    // trimming on a name that stays.
    EXPECT_EQ(answer("new_project", R"({"name":" \t "})"), "ERR: اكتب اسم المشروع");
    const std::string id = answer("new_project", R"({"name":"  فيلا  "})");
    ASSERT_EQ(id, "1");

    const std::string loaded = answer("load_project", R"({"id":1})");
    auto project = model::read_project_text(loaded);
    ASSERT_TRUE(project) << loaded;
    EXPECT_EQ(project->info.name, "فيلا");
    // A new project starts with nine floor rows, which the shorter floors list saved below brings
    // down to two.
    EXPECT_EQ(project->info.floor_data.size(), 9U);

    // The floors list changed and saved: loading aligns the floor rows.
    project->settings.floors = {"الأرضي", "جديد"};
    project->info.client = "عميل";
    // Only the floors list was changed, so the saved text still carries nine floor rows.
    ASSERT_EQ(
        answer("save_project", R"({"id":1,"project":)" + model::write_project(*project) + "}"),
        "null");
    auto again = model::read_project_text(answer("load_project", R"({"id":1})"));
    ASSERT_TRUE(again);
    ASSERT_EQ(again->info.floor_data.size(), 2U);
    EXPECT_EQ(again->info.floor_data[1].floor, "جديد");

    EXPECT_EQ(answer("duplicate_project", R"({"id":1,"name":"  "})"), "2");
    const std::string list = answer("list_projects");
    EXPECT_NE(list.find(R"("id":2,"name":"مشروع بدون اسم","client":"عميل")"), std::string::npos)
        << list;
    EXPECT_NE(list.find(R"("id":1,"name":"فيلا","client":"عميل")"), std::string::npos) << list;

    EXPECT_EQ(answer("delete_project", R"({"id":2})"), "null");
    // Deleting is not silent when repeated: the second call finds no row and says so.
    EXPECT_EQ(answer("delete_project", R"({"id":2})"), "ERR: المشروع رقم 2 غير موجود");
    EXPECT_EQ(answer("load_project", R"({"id":7})"), "ERR: المشروع رقم 7 غير موجود");
    // The empty project reads as an argument, so the answer is about the missing id.
    EXPECT_EQ(answer("save_project", R"({"id":7,"project":{}})"), "ERR: المشروع رقم 7 غير موجود");
}

// A damaged or foreign database: texts that are not UTF-8, written past the
// program straight through SQLite. The lists still read, the stored bytes stay.
TEST_F(ProjectCommands, IllFormedStoredTextsReadAsReplacementCharacters) {
    const auto run_sql = [&](const std::string& sql) {
        const auto done = application->state().db.with(
            [&](store::Store& s) { return s.db().execute(sql).has_value(); });
        ASSERT_TRUE(done && *done) << sql;
    };
    // "م" then a cut-short lead byte; a stray 0xFF; a Latin-1 "é".
    run_sql(
        "INSERT INTO projects(name, client, plot_no, data, created_at, updated_at) VALUES "
        "(CAST(X'D985D8' AS TEXT), CAST(X'41FF42' AS TEXT), CAST(X'E9' AS TEXT), '{}', 1, 1)");
    // 0x78 is "x", and 0xC0 cannot occur in well-formed UTF-8.
    run_sql("UPDATE users SET display_name = CAST(X'78C0' AS TEXT) WHERE username = 'eng'");

    login_as("admin");
    const std::string projects = answer("list_projects");
    EXPECT_TRUE(text::is_valid_utf8(projects));
    // A replacement character stands for each broken piece, and the good letters around it stay:
    // 41 FF 42 reads as "A", U+FFFD, "B".
    EXPECT_NE(projects.find("\"name\":\"\u0645\uFFFD\",\"client\":\"A\uFFFDB\","
                            "\"plot_no\":\"\uFFFD\""),
              std::string::npos)
        << projects;
    const std::string users = answer("list_users");
    EXPECT_TRUE(text::is_valid_utf8(users));
    EXPECT_NE(users.find("\"display_name\":\"x\uFFFD\""), std::string::npos) << users;
    login_as("eng");
    // The logged-in user's name reaches the window by another command than the list and needs the
    // same repair.
    EXPECT_NE(answer("auth_state").find("\"display_name\":\"x\uFFFD\""), std::string::npos);

    // Read as hex inside SQLite, so no text conversion can hide a change. The three columns joined
    // must be the bytes inserted above, showing that the repair is made only in the answers.
    const auto stored = application->state().db.with([](store::Store& s) {
        auto statement =
            s.db().prepare("SELECT hex(name) || hex(client) || hex(plot_no) FROM projects");
        // The statement has to be stepped onto its row before a column can be read.
        EXPECT_TRUE(statement && statement->step().value_or(false));
        return statement->column_text(0);
    });
    EXPECT_EQ(stored.value_or(""), "D985D841FF42E9");
}

}  // namespace
}  // namespace zorv::app
