/*
 * Follows accounts through their life: the first administrator, logging in and out, changing
 * passwords, and an administrator's changes to other accounts. The first test sets up an
 * application of its own in an empty home, while the others use the fixture's accounts, whose ids
 * are fixed. Within a test the order matters, since a later login depends on the password or the
 * active flag set before it.
 */
#include <gtest/gtest.h>

#include "app/commands_fixture.hpp"

namespace zorv::app {
namespace {

class SessionCommands : public testing::CommandsTest {};

TEST_F(SessionCommands, FirstAdministratorIsCreatedOnceAndLoggedIn) {
    // Declared before the application so that it is in place for setup and, being destroyed in
    // reverse order, outlasts it.
    testing::TempHome other_home;
    testing::FakeHost other_host;
    auto fresh = Application::setup(other_host, {"zorv"});
    ASSERT_TRUE(fresh);
    auto& app = **fresh;
    EXPECT_EQ(app.call("auth_state", "{}").value(), R"({"needs_admin":true,"user":null})");
    // The name is trimmed but keeps its capital, and the answer is the user just created.
    EXPECT_EQ(app.call("create_admin",
                       R"({"username":"  Admin ","displayName":"مدير","password":"12345678"})")
                  .value(),
              R"({"id":1,"username":"Admin","display_name":"مدير","role":"admin"})");
    // No login call was made in between: creating the administrator also starts the session.
    EXPECT_EQ(
        app.call("auth_state", "{}").value(),
        R"({"needs_admin":false,"user":{"id":1,"username":"Admin","display_name":"مدير","role":"admin"}})");
    EXPECT_EQ(
        app.call("create_admin", R"({"username":"b","displayName":"b","password":"12345678"})")
            .error(),
        "تم إنشاء حساب المدير من قبل — سجّل الدخول");
    // An administrator exists by now, yet the missing key is what is reported, because arguments
    // are read first.
    EXPECT_EQ(
        app.call("create_admin", R"({"username":"b","display_name":"b","password":"12345678"})")
            .error(),
        "invalid args `displayName` for command `create_admin`: command create_admin missing "
        "required key displayName");
}

TEST_F(SessionCommands, LoginAndPasswords) {
    // The name is matched without regard to case, and the answer gives the stored spelling. The 25
    // characters end after the username.
    EXPECT_EQ(answer("login", R"({"username":"ENG","password":"12345678"})").substr(0, 25),
              R"({"id":2,"username":"eng",)");
    // A failed login leaves the running session alone: the password changes below work without
    // logging in again.
    EXPECT_EQ(answer("login", R"({"username":"eng","password":"wrong-password"})").substr(0, 5),
              "ERR: ");
    // Seven characters, one short of the limit. The next password has eight letters, which take 16
    // bytes in UTF-8.
    EXPECT_EQ(answer("change_password", R"({"old":"12345678","new":"1234567"})"),
              "ERR: يجب ألا تقل كلمة السر عن 8 أحرف");
    EXPECT_EQ(answer("change_password", R"({"old":"12345678","new":"كلمةسرية"})"), "null");
    EXPECT_EQ(answer("logout"), "null");
    // Logging out with no session is no error.
    EXPECT_EQ(answer("logout"), "null");
    EXPECT_EQ(answer("login", R"({"username":"eng","password":"كلمةسرية"})").substr(0, 8),
              R"({"id":2,)");
    EXPECT_EQ(answer("app_info"),
              R"({"version":"0.9.1","db_path":")" +
                  (home.path() / ".local/share/app.zorv.desktop/zt.db").string() + "\"}");
}

TEST_F(SessionCommands, AdministratorManagesAccounts) {
    // Ids: 1 admin, 2 eng, 3 view, 4 gone (fixture).
    EXPECT_EQ(
        answer("add_user",
               R"({"username":"eng","displayName":"x","password":"12345678","role":"engineer"})")
            .substr(0, 5),
        "ERR: ");
    EXPECT_EQ(
        answer("add_user",
               R"({"username":"new","displayName":"جديد","password":"12345678","role":"viewer"})"),
        "null");
    const std::string list = answer("list_users");
    EXPECT_NE(
        list.find(
            R"({"id":5,"username":"new","display_name":"جديد","role":"viewer","active":true,)"),
        std::string::npos)
        << list;
    EXPECT_TRUE(
        answer("update_user", R"({"id":5,"update":{"role":"engineer","active":false}})")
            .starts_with(
                R"({"id":5,"username":"new","display_name":"جديد","role":"engineer","active":false,)"));
    // Null counts as absent; an array gives the fields in order.
    EXPECT_TRUE(
        answer("update_user", R"({"id":5,"update":[null,null,true]})")
            .starts_with(
                R"({"id":5,"username":"new","display_name":"جديد","role":"engineer","active":true,)"));
    // The array form stands for three fields, so a fourth element is refused instead of ignored.
    EXPECT_EQ(
        answer("update_user", R"({"id":5,"update":[null,null,true,1]})"),
        "ERR: invalid args `update` for command `update_user`: invalid length 4, expected fewer "
        "elements in array");
    // Both values have the wrong type, and the error is about role although active is written
    // first.
    EXPECT_EQ(answer("update_user", R"({"id":5,"update":{"active":"yes","role":3}})"),
              "ERR: invalid args `update` for command `update_user`: invalid type: integer `3`, "
              "expected a "
              "string");
    // The administrator need not give the old password. The login below works only because the
    // account was made active again above.
    EXPECT_EQ(answer("reset_user_password", R"({"id":5,"password":"87654321"})"), "null");
    ASSERT_EQ(answer("logout"), "null");
    EXPECT_EQ(answer("login", R"({"username":"new","password":"87654321"})").substr(0, 8),
              R"({"id":5,)");
    // The new account is an engineer by now, which is not enough to list users.
    EXPECT_EQ(answer("list_users"), "ERR: هذه الصلاحية للمدير فقط");
}

}  // namespace
}  // namespace zorv::app
