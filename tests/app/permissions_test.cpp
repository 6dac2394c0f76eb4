/*
 * Walks a table of commands as five kinds of user and compares the answers with the refusal
 * expected from the command's check. Where no refusal is expected, a command may still fail for
 * reasons of its own, so long as the answer is not one of the four account messages. The remaining
 * tests fix the order and timing around the checks: arguments are read first, a stopped account
 * loses its session when refused, and a changed role counts from the next command.
 */
#include <gtest/gtest.h>

#include "app/commands_fixture.hpp"

namespace zorv::app {
namespace {

constexpr const char* login_first = "ERR: يجب تسجيل الدخول أولاً";
constexpr const char* stopped =
    "ERR: تم إيقاف هذا الحساب — سجّل الدخول مرة أخرى أو تواصل مع مدير النظام";
constexpr const char* admins_only = "ERR: هذه الصلاحية للمدير فقط";
constexpr const char* view_only = "ERR: حسابك للاطلاع فقط — اطلب من المدير صلاحية التعديل";

// The last value gives the same refusals as require_admin in this table, because a viewer already
// fails the administrator's part.
enum class Check { none, current_user, require_admin, require_edit, admin_then_edit };

// The arguments must read, or the answer would be an argument error instead of the refusal. Many
// are made to fail after the check, with id 999, a blank name or a bad stamp, so that an allowed
// call changes little for the rows that follow.
struct Command {
    const char* name;
    const char* args;
    Check check;
};

// Every registered command with arguments that read, and the check it runs.
const Command commands[] = {
    {"app_info", "{}", Check::none},
    {"device_code", "{}", Check::none},
    {"calculate", R"({"project":{}})", Check::none},
    {"review", R"({"project":{}})", Check::none},
    {"change_password", R"({"old":"wrong-old","new":"abcdefgh"})", Check::current_user},
    {"load_project", R"({"id":999})", Check::current_user},
    {"list_projects", "{}", Check::current_user},
    {"list_users", "{}", Check::require_admin},
    {"new_project", R"({"name":"   "})", Check::require_edit},
    {"save_project", R"({"id":999,"project":{}})", Check::require_edit},
    {"delete_project", R"({"id":999})", Check::require_edit},
    {"duplicate_project", R"({"id":999,"name":"x"})", Check::require_edit},
    {"add_user", R"({"username":"","displayName":"","password":"","role":"viewer"})",
     Check::admin_then_edit},
    {"update_user", R"({"id":999,"update":{}})", Check::admin_then_edit},
    {"reset_user_password", R"({"id":999,"password":"abcdefgh"})", Check::admin_then_edit},
    {"auto_backup", R"({"day":"bad"})", Check::current_user},
    {"create_backup", R"({"stamp":"bad"})", Check::require_admin},
    {"backup_to_file", R"({"stamp":"bad"})", Check::require_admin},
    {"list_backups", "{}", Check::require_admin},
    {"restore_backup", R"({"file":"","stamp":"bad"})", Check::require_admin},
    {"backup_settings", "{}", Check::require_admin},
    {"save_backup_settings", R"({"auto":true,"keep":0})", Check::require_admin},
    {"open_backup_dir", "{}", Check::require_admin},
    {"take_cad_send", "{}", Check::current_user},
    {"latest_cad_export", "{}", Check::current_user},
    {"cad_dir", "{}", Check::none},
    {"open_cad_dir", "{}", Check::none},
    {"lisp_tool_dir", "{}", Check::none},
    {"import_run", R"({"project":{},"input":{}})", Check::none},
    {"import_apply", R"({"project":{},"input":{}})", Check::require_edit},
    {"import_profiles", "{}", Check::none},
    {"import_profile_save", R"({"saved":{"profile":{"office":" "},"templates":[]}})",
     Check::require_edit},
};

// The refusal a check gives an identity, or nullptr when it lets it pass.
const char* refusal(Check check, std::string_view who) {
    // This comes before the identities, since a command without a check answers even with nobody
    // logged in or a stopped account.
    if (check == Check::none) return nullptr;
    if (who == "nobody") return login_first;
    if (who == "stopped") return stopped;
    const bool admin = who == "admin";
    switch (check) {
        case Check::require_admin:
        case Check::admin_then_edit:
            return admin ? nullptr : admins_only;
        // Only the viewer is held back; engineer and administrator both pass.
        case Check::require_edit:
            return who == "view" ? view_only : nullptr;
        // What is left is current_user, which any working account satisfies.
        default:
            return nullptr;
    }
}

class Permissions : public testing::CommandsTest {};

TEST_F(Permissions, EveryCommandChecksEveryKindOfUser) {
    for (const char* who : {"nobody", "view", "eng", "admin", "stopped"}) {
        for (const auto& command : commands) {
            // Compared as a string_view, since == on the plain pointers would compare addresses.
            const std::string_view identity = who;
            // The identity is set up again for every command, because a stopped account's first
            // refusal ends its session and the next command would see nobody.
            if (identity == "nobody")
                ASSERT_TRUE(call("logout"));
            else if (identity == "stopped")
                login_as_stopped();
            else
                login_as(who);
            const std::string got = answer(command.name, command.args);
            const char* expected = refusal(command.check, who);
            if (expected)
                EXPECT_EQ(got, expected) << command.name << " as " << who;
            else
                EXPECT_TRUE(got != login_first && got != stopped && got != admins_only &&
                            got != view_only)
                    << command.name << " as " << who << ": " << got;
        }
    }
}

TEST_F(Permissions, ArgumentsAreReadBeforeTheCheck) {
    ASSERT_TRUE(call("logout"));
    // With nobody logged in, the answer is still about the argument and not about logging in.
    EXPECT_EQ(
        answer("load_project", R"({"id":"5"})"),
        R"(ERR: invalid args `id` for command `load_project`: invalid type: string "5", expected i64)");
    // The first 52 characters end just after the command's name, leaving out the detail of the
    // type error.
    EXPECT_EQ(answer("update_user", R"({"id":1,"update":{"active":"no"}})").substr(0, 52),
              "ERR: invalid args `update` for command `update_user`");
}

TEST_F(Permissions, AStoppedAccountEndsTheSession) {
    login_as_stopped();
    // The first command reports the stop and drops the session, so the same command then meets the
    // refusal for nobody.
    EXPECT_EQ(answer("list_projects"), stopped);
    EXPECT_EQ(answer("list_projects"), login_first);
    EXPECT_EQ(answer("auth_state"), R"({"needs_admin":false,"user":null})");
}

TEST_F(Permissions, ARoleChangeTakesEffectAtTheNextCommand) {
    login_as("admin");
    const std::string users = answer("list_users");
    const auto at = users.find(R"("username":"eng")");
    // Searching backwards from the name finds the id of the same user. The key with its colon is 5
    // characters long, so from "id":2, the text between it and the comma is 2.
    const auto id_at = users.rfind(R"("id":)", at);
    const std::string eng_id = users.substr(id_at + 5, users.find(',', id_at) - id_at - 5);
    login_as("eng");
    ASSERT_EQ(answer("new_project", R"({"name":"أ"})").substr(0, 4), "1");
    // The engineer becomes a viewer while logged in.
    const auto changed = application->state().db.with([&](store::Store& s) {
        // Written straight to the table, leaving the session as it was. The refusal that follows
        // can only come from the role being read anew.
        return s.db().execute("UPDATE users SET role = 'viewer' WHERE id = " + eng_id).has_value();
    });
    // The first part tells that the database was reached, the second that the statement ran.
    ASSERT_TRUE(changed && *changed);
    EXPECT_EQ(answer("new_project", R"({"name":"ب"})"), view_only);
    // The session itself goes on, now reported with the new role.
    EXPECT_NE(answer("auth_state").find(R"("role":"viewer")"), std::string::npos);
}

}  // namespace
}  // namespace zorv::app
