#include <gtest/gtest.h>

#include "app/commands_fixture.hpp"
#include "model/project_json.hpp"

namespace zorv::app {
namespace {

class ProjectCommands : public testing::CommandsTest {};

TEST_F(ProjectCommands, FirstAdministratorIsCreatedOnceAndLoggedIn) {
    testing::TempHome other_home;
    testing::FakeHost other_host;
    auto fresh = Application::setup(other_host, {"zorv"});
    ASSERT_TRUE(fresh);
    auto& app = **fresh;
    EXPECT_EQ(app.call("auth_state", "{}").value(), R"({"needs_admin":true,"user":null})");
    EXPECT_EQ(app.call("create_admin",
                       R"({"username":"  Admin ","displayName":"مدير","password":"12345678"})")
                  .value(),
              R"({"id":1,"username":"Admin","display_name":"مدير","role":"admin"})");
    EXPECT_EQ(app.call("auth_state", "{}").value(),
              R"({"needs_admin":false,"user":{"id":1,"username":"Admin","display_name":"مدير","role":"admin"}})");
    EXPECT_EQ(app.call("create_admin", R"({"username":"b","displayName":"b","password":"12345678"})")
                  .error(),
              "تم إنشاء حساب المدير من قبل — سجّل الدخول");
    EXPECT_EQ(app.call("create_admin", R"({"username":"b","display_name":"b","password":"12345678"})")
                  .error(),
              "invalid args `displayName` for command `create_admin`: command create_admin missing "
              "required key displayName");
}

TEST_F(ProjectCommands, NewListLoadSaveDuplicateDelete) {
    login_as("eng");
    EXPECT_EQ(answer("new_project", R"({"name":" \t "})"), "ERR: اكتب اسم المشروع");
    const std::string id = answer("new_project", R"({"name":"  فيلا  "})");
    ASSERT_EQ(id, "1");

    const std::string loaded = answer("load_project", R"({"id":1})");
    auto project = model::read_project_text(loaded);
    ASSERT_TRUE(project) << loaded;
    EXPECT_EQ(project->info.name, "فيلا");
    EXPECT_EQ(project->info.floor_data.size(), 9U);

    // The floors list changed and saved: loading aligns the floor rows.
    project->settings.floors = {"الأرضي", "جديد"};
    project->info.client = "عميل";
    ASSERT_EQ(answer("save_project", R"({"id":1,"project":)" + model::write_project(*project) + "}"),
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
    EXPECT_EQ(answer("delete_project", R"({"id":2})"), "ERR: المشروع رقم 2 غير موجود");
    EXPECT_EQ(answer("load_project", R"({"id":7})"), "ERR: المشروع رقم 7 غير موجود");
    EXPECT_EQ(answer("save_project", R"({"id":7,"project":{}})"), "ERR: المشروع رقم 7 غير موجود");
}

TEST_F(ProjectCommands, LoginAndPasswords) {
    EXPECT_EQ(answer("login", R"({"username":"ENG","password":"12345678"})").substr(0, 25),
              R"({"id":2,"username":"eng",)");
    EXPECT_EQ(answer("login", R"({"username":"eng","password":"wrong-password"})").substr(0, 5), "ERR: ");
    EXPECT_EQ(answer("change_password", R"({"old":"12345678","new":"1234567"})"),
              "ERR: يجب ألا تقل كلمة السر عن 8 أحرف");
    EXPECT_EQ(answer("change_password", R"({"old":"12345678","new":"كلمةسرية"})"), "null");
    EXPECT_EQ(answer("logout"), "null");
    EXPECT_EQ(answer("logout"), "null");
    EXPECT_EQ(answer("login", R"({"username":"eng","password":"كلمةسرية"})").substr(0, 8), R"({"id":2,)");
    EXPECT_EQ(answer("app_info"), R"({"version":"0.9.1","db_path":")" +
                                      (home.path() / ".local/share/app.zorv.desktop/zt.db").string() +
                                      "\"}");
}

TEST_F(ProjectCommands, CalculateAndReviewNeedNoLogin) {
    ASSERT_TRUE(call("logout"));
    const std::string result = answer("calculate", R"({"project":{}})");
    EXPECT_NE(result.find(R"("footings":[],)"), std::string::npos);
    EXPECT_NE(result.find(R"("summary":{)"), std::string::npos);
    EXPECT_NE(result.find(R"("pricing":{)"), std::string::npos);
    EXPECT_EQ(answer("calculate", "{}"),
              "ERR: invalid args `project` for command `calculate`: command calculate missing "
              "required key project");
    EXPECT_EQ(answer("review", R"({"project":{"info":"x"}})"),
              "ERR: invalid args `project` for command `review`: invalid type: string \"x\", "
              "expected struct ProjectInfo");
    const std::string review = answer("review", R"({"project":{}})");
    EXPECT_NE(review.find(R"("errors":0,"warnings":1,"info":0)"), std::string::npos) << review;
}

}  // namespace
}  // namespace zorv::app
