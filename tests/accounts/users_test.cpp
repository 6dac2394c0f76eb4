/*
 * Runs the account functions against a database store and checks the answer or refusal text
 * together with the rows left in the users and audit_log tables. Most accounts come from
 * make_user, which gives them the password "password1" that later logins and changes rely on.
 * Several refusal cases put more than one fault into the same call, so the text that comes back
 * shows which check runs first. Two tests block the audit log with a trigger, to show that a
 * change and its audit row are kept or dropped together.
 */
#include <map>

#include "account_fixture.hpp"

namespace zorv::accounts {
namespace {

using Users = AccountFixture;

TEST_F(Users, CreateTrimsNamesAndAuditsTheNewAccount) {
    // The bytes C2 A0 are a no-break space, so trimming covers more than the ASCII space and tab.
    const auto user = create_user(store, "  sara \t", "\xC2\xA0سارة ", "password1", "engineer");
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ(user->username, "sara");
    EXPECT_EQ(user->display_name, "سارة");
    EXPECT_EQ(user->role, "engineer");
    // The first value() unwraps the result of the query, the second the account that may be
    // missing. Reading it back checks what was stored, not just what create_user returned.
    const auto stored = get_user(store, user->id).value().value();
    EXPECT_EQ(stored.username, "sara");
    EXPECT_TRUE(stored.active);
    EXPECT_FALSE(stored.last_login.has_value());
    // The new account is recorded as its own actor: its id appears both as the one acting and as
    // the entity changed. The last field holds the role.
    EXPECT_EQ(audit_rows(), (std::vector<AuditRow>{{user->id, "create", "user",
                                                    std::to_string(user->id), "engineer"}}));
}

TEST_F(Users, CreateRefusalsInTheirOrder) {
    // Gives the duplicate cases a name to collide with.
    make_user("Ali", "admin");
    struct Case {
        std::string_view username, display_name, password, role, text;
    };
    // The first row has a blank name, a short password and an unknown role, and only the name is
    // reported; the third shows that the password length comes before the role. The role must
    // match exactly, so "Admin" and " viewer" are unknown and are quoted as given. For names,
    // spaces at the ends and the case of ASCII letters do not count: "aLI" and " ali " both
    // collide with "Ali".
    const Case cases[] = {
        {" ", "x", "short", "nope", "أدخل اسم المستخدم والاسم الظاهر"},
        {"x", "\xE3\x80\x80", "short", "nope", "أدخل اسم المستخدم والاسم الظاهر"},
        {"x", "x", "short", "nope", "يجب ألا تقل كلمة السر عن 8 أحرف"},
        {"x", "x", "password1", "Admin", "صلاحية غير معروفة: Admin"},
        {"x", "x", "password1", " viewer", "صلاحية غير معروفة:  viewer"},
        {"aLI", "x", "password1", "viewer", "اسم المستخدم هذا موجود من قبل"},
        {" ali ", "x", "password1", "viewer", "اسم المستخدم هذا موجود من قبل"},
    };
    for (const auto& c : cases) {
        const auto user = create_user(store, c.username, c.display_name, c.password, c.role);
        ASSERT_FALSE(user.has_value()) << c.text;
        EXPECT_EQ(user.error().display(), c.text);
    }
    // Only Ali is left, so no refused call stored an account.
    EXPECT_EQ(count("SELECT count(*) FROM users"), 1);
}

// NOCASE folds ASCII letters only: other scripts are distinct names.
TEST_F(Users, NonAsciiNamesCompareExactly) {
    make_user("أحمد", "engineer");
    // This name starts with a bare alef, the one above with an alef that carries a hamza. The next
    // two names differ only in the case of the accented E. All four are stored side by side.
    EXPECT_TRUE(create_user(store, "احمد", "x", "password1", "viewer").has_value());
    EXPECT_TRUE(create_user(store, "\xC3\x89ric", "x", "password1", "viewer").has_value());
    EXPECT_TRUE(create_user(store, "\xC3\xA9ric", "x", "password1", "viewer").has_value());
    EXPECT_EQ(count("SELECT count(*) FROM users"), 4);
    // The space at the end is trimmed at login too; otherwise this name would not be found.
    EXPECT_EQ(login(store, "احمد ", "password1").value().username, "احمد");
    EXPECT_FALSE(login(store, "أحمدا", "password1").has_value());
}

TEST_F(Users, AccountWithoutItsAuditRowIsNotLeftBehind) {
    // The trigger makes each insert into the audit log fail with a text of its own, which the
    // error passes on. The audit row needs the id of the new account, so the account is inserted
    // first and has to be rolled back for the count to be zero.
    run_sql(
        "CREATE TRIGGER no_audit BEFORE INSERT ON audit_log "
        "BEGIN SELECT RAISE(ABORT, 'audit blocked'); END;");
    const auto user = create_user(store, "ali", "Ali", "password1", "admin");
    ASSERT_FALSE(user.has_value());
    EXPECT_EQ(user.error().display(), "خطأ في قاعدة البيانات: audit blocked");
    EXPECT_EQ(count("SELECT count(*) FROM users"), 0);
}

TEST_F(Users, FirstAdminOnlyWhileNoAccountExists) {
    const auto admin = create_first_admin(store, "boss", "Boss", "password1");
    ASSERT_TRUE(admin.has_value());
    EXPECT_EQ(admin->role, "admin");
    // A different name, so the refusal cannot come from a duplicate; it comes from an account
    // being there already.
    const auto again = create_first_admin(store, "boss2", "Boss", "password1");
    ASSERT_FALSE(again.has_value());
    EXPECT_EQ(again.error().display(), "تم إنشاء حساب المدير من قبل — سجّل الدخول");
}

TEST_F(Users, LoginOutcomes) {
    const std::int64_t ali = make_user("Ali", "engineer");
    const std::int64_t old = make_user("old", "viewer");
    // boss is created inside the call because an account cannot stop itself. Afterwards old is
    // inactive but keeps its password.
    ASSERT_TRUE(update_user(store, make_user("boss", "admin"), old, {.active = false}));
    struct Case {
        std::string_view username, password, text;
    };
    // An unknown name and a wrong password give the same text, so the answer does not tell whether
    // the account exists. That an account is stopped is told only after the right password: old
    // with "password2" gets the general text, with "password1" the stopped one. Passwords are not
    // trimmed, so a leading space makes one wrong.
    const Case cases[] = {
        {"nobody", "password1", "اسم المستخدم أو كلمة السر غير صحيحة"},
        {"ali", "password2", "اسم المستخدم أو كلمة السر غير صحيحة"},
        {"ali", " password1", "اسم المستخدم أو كلمة السر غير صحيحة"},
        {"old", "password2", "اسم المستخدم أو كلمة السر غير صحيحة"},
        {"old", "password1", "هذا الحساب متوقف — تواصل مع مدير النظام"},
    };
    for (const auto& c : cases) {
        const auto user = login(store, c.username, c.password);
        ASSERT_FALSE(user.has_value()) << c.username;
        EXPECT_EQ(user.error().display(), c.text) << c.username;
    }
    // A refused login leaves no login row, which matters because last_login is taken from those
    // rows.
    EXPECT_EQ(count("SELECT count(*) FROM audit_log WHERE action = 'login'"), 0);

    // Another case and spaces around the name find the account; the answer
    // carries the name as stored.
    const auto user = login(store, "  aLI ", "password1");
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ(*user, (SessionUser{ali, "Ali", "Ali", "engineer"}));
    EXPECT_EQ(audit_rows().back(), (AuditRow{ali, "login", "user", std::to_string(ali), ""}));
}

TEST_F(Users, LastLoginIsTheNewestLoginRow) {
    const std::int64_t ali = make_user("ali", "engineer");
    EXPECT_FALSE(get_user(store, ali).value()->last_login.has_value());
    // Rows are written directly to give them known times. The id 1 is ali, the first account in
    // the store. The newest row is an update and must not count, so the later of the two logins,
    // 2024-03-01, is expected.
    run_sql(
        "INSERT INTO audit_log(at, user_id, action, entity) VALUES "
        "('2024-01-02 10:00:00', 1, 'login', 'user'),"
        "('2024-03-01 09:00:00', 1, 'login', 'user'),"
        "('2025-01-01 00:00:00', 1, 'update', 'user')");
    EXPECT_EQ(get_user(store, ali).value()->last_login, "2024-03-01 09:00:00");
}

TEST_F(Users, ListPutsActiveFirstThenRoleThenName) {
    const std::int64_t boss = make_user("boss", "admin");
    make_user("zed", "admin");
    make_user("Bob", "viewer");
    make_user("amy", "viewer");
    make_user("eng", "engineer");
    // gone is an admin, yet ends up last in the list: being stopped weighs more than the role.
    ASSERT_TRUE(update_user(store, boss, make_user("gone", "admin"), {.active = false}));
    std::vector<std::string> names;
    const auto users = list_users(store).value();
    for (const auto& user : users)
        names.push_back(user.username);
    // Roles run admin, engineer, viewer. amy before Bob shows that the case of letters is ignored,
    // since by byte value B (66) would come before a (97).
    EXPECT_EQ(names, (std::vector<std::string>{"boss", "zed", "eng", "amy", "Bob", "gone"}));
}

// One update with its expected outcome. Accounts are given by name because their ids are known
// only once the case has created them.
struct UpdateCase {
    std::string_view name;
    std::string_view actor;   // account acting
    std::string_view target;  // account changed
    UserUpdate update;
    std::string_view refusal;  // empty: accepted
};

// Accounts: boss and second (active admins), stopped (inactive admin), eng, view.
TEST_F(Users, UpdateRules) {
    // The rule about one's own account looks at real changes: boss may send the role "admin" and
    // active true, which it already has, but not another role or false. Other admins may be
    // demoted or stopped here because boss stays active. An update with nothing in it is accepted
    // and still adds an audit row.
    const UpdateCase cases[] = {
        {"own display name", "boss", "boss", {.display_name = " Chief "}, ""},
        {"own role",
         "boss",
         "boss",
         {.role = "engineer"},
         "لا يمكنك تغيير صلاحيتك أو إيقاف حسابك بنفسك — اطلب ذلك من مدير آخر"},
        {"stop oneself",
         "boss",
         "boss",
         {.active = false},
         "لا يمكنك تغيير صلاحيتك أو إيقاف حسابك بنفسك — اطلب ذلك من مدير آخر"},
        {"own role, same text", "boss", "boss", {.role = "admin", .active = true}, ""},
        {"demote another admin", "boss", "second", {.role = "viewer"}, ""},
        {"stop another admin", "boss", "second", {.active = false}, ""},
        {"demote a stopped admin", "boss", "stopped", {.role = "engineer"}, ""},
        {"stop a stopped admin", "boss", "stopped", {.active = false}, ""},
        {"unknown role", "boss", "eng", {.role = "Admin"}, "صلاحية غير معروفة: Admin"},
        {"blank display name", "boss", "eng", {.display_name = " \t"}, "الاسم الظاهر مطلوب"},
        {"missing account", "boss", "", {.active = true}, "المستخدم غير موجود"},
        {"nothing given", "boss", "view", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a database of its own, named after the case, so a demoted or stopped
        // account does not reach the next one.
        store = std::move(store::Store::open(dir.path() / (std::string(c.name) + ".db")).value());
        // The empty name stands for an account that does not exist: five are created below, and
        // 999 is none of their ids.
        std::map<std::string_view, std::int64_t> ids = {{"", 999}};
        for (std::string_view name : {"boss", "second", "stopped"})
            ids[name] = make_user(name, "admin");
        ids["eng"] = make_user("eng", "engineer");
        ids["view"] = make_user("view", "viewer");
        ASSERT_TRUE(update_user(store, ids["boss"], ids["stopped"], {.active = false}));
        // Counted after the setup, which writes audit rows itself. An accepted update must add
        // exactly one row, a refused one none.
        const auto before = count("SELECT count(*) FROM audit_log");

        const auto result = update_user(store, ids[c.actor], ids[c.target], c.update);
        if (c.refusal.empty()) {
            ASSERT_TRUE(result.has_value()) << result.error().display();
            EXPECT_EQ(result->id, ids[c.target]);
            EXPECT_EQ(count("SELECT count(*) FROM audit_log"), before + 1);
        } else {
            ASSERT_FALSE(result.has_value());
            EXPECT_EQ(result.error().display(), c.refusal);
            EXPECT_EQ(count("SELECT count(*) FROM audit_log"), before);
        }
    }
}

TEST_F(Users, LastActiveAdminStays) {
    const std::int64_t boss = make_user("boss", "admin");
    const std::int64_t second = make_user("second", "admin");
    // Leaves boss as the only active admin.
    ASSERT_TRUE(update_user(store, boss, second, {.active = false}));
    // second, though stopped, may still act here: the check of the actor is the caller's.
    for (const UserUpdate& update : {UserUpdate{.role = "engineer"}, UserUpdate{.active = false}}) {
        // The actor is second, not boss, because the rule about one's own account would otherwise
        // refuse first and the rule about the last admin would not be reached.
        const auto result = update_user(store, second, boss, update);
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().display(), "هذا آخر مدير فعّال — يجب أن يبقى مدير واحد على الأقل");
    }
    EXPECT_EQ(count_active_admins(store).value(), 1);
}

TEST_F(Users, UpdateAuditDetailsListTheChanges) {
    const std::int64_t boss = make_user("boss", "admin");
    const std::int64_t eng = make_user("eng", "engineer");
    struct Case {
        UserUpdate update;
        std::string_view details;
    };
    // The cases run one after another on the same account, so each starts from what the one before
    // left: the first makes eng a viewer, hence viewer→engineer in the fourth. Details name only
    // real changes, in the order name, role, active, joined by "; ". Sending the same display name
    // again changes nothing and gives empty details, but the row is written all the same.
    const Case cases[] = {
        {{.display_name = "مهندس", .role = "viewer"}, "name=مهندس; role engineer→viewer"},
        {{.display_name = "مهندس"}, ""},
        {{.active = false}, "deactivated"},
        {{.role = "engineer", .active = true}, "role viewer→engineer; activated"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        const auto user = update_user(store, boss, eng, c.update);
        ASSERT_TRUE(user.has_value()) << user.error().display();
        EXPECT_EQ(audit_rows().back(),
                  (AuditRow{boss, "update", "user", std::to_string(eng), std::string(c.details)}));
    }
    // The display name is still that of the first case, the role and the active state come from
    // the fourth.
    const auto user = get_user(store, eng).value().value();
    EXPECT_EQ(user.display_name, "مهندس");
    EXPECT_EQ(user.role, "engineer");
    EXPECT_TRUE(user.active);
}

TEST_F(Users, ChangePasswordChecksInOrder) {
    const std::int64_t ali = make_user("ali", "engineer");
    struct Case {
        std::string_view old_password, new_password, text;
    };
    const Case cases[] = {
        // A wrong old password is reported before a short or unchanged new one.
        {"wrong-old", "short", "كلمة السر الحالية غير صحيحة"},
        {"wrong-old", "password1", "كلمة السر الحالية غير صحيحة"},
        {"password1", "short", "يجب ألا تقل كلمة السر عن 8 أحرف"},
        {"password1", "password1", "كلمة السر الجديدة مطابقة للقديمة"},
    };
    for (const auto& c : cases) {
        const auto changed = change_password(store, ali, c.old_password, c.new_password);
        ASSERT_FALSE(changed.has_value());
        EXPECT_EQ(changed.error().display(), c.text);
    }
    ASSERT_TRUE(change_password(store, ali, "password1", "new password").has_value());
    EXPECT_TRUE(login(store, "ali", "new password").has_value());
    EXPECT_FALSE(login(store, "ali", "password1").has_value());
    // The four refused attempts above left no row; only the successful change did.
    EXPECT_EQ(count("SELECT count(*) FROM audit_log WHERE action = 'change_password'"), 1);
    // For an unknown id the failed read comes back as a database error, unlike
    // reset_user_password, which says that the user does not exist.
    EXPECT_EQ(change_password(store, 999, "x", "password2").error().display(),
              "خطأ في قاعدة البيانات: Query returned no rows");
}

TEST_F(Users, PasswordChangeWithoutAuditRowIsUndone) {
    const std::int64_t ali = make_user("ali", "engineer");
    // Installed after make_user, which writes an audit row of its own.
    run_sql(
        "CREATE TRIGGER no_audit BEFORE INSERT ON audit_log "
        "BEGIN SELECT RAISE(ABORT, 'audit blocked'); END;");
    ASSERT_FALSE(change_password(store, ali, "password1", "password2").has_value());
    ASSERT_FALSE(reset_user_password(store, ali, ali, "password3").has_value());
    // Dropped before the login, because a successful login writes an audit row as well. That
    // "password1" still works shows that neither the change nor the reset was kept.
    run_sql("DROP TRIGGER no_audit");
    EXPECT_TRUE(login(store, "ali", "password1").has_value());
}

TEST_F(Users, ResetPasswordOfAnotherAccount) {
    const std::int64_t boss = make_user("boss", "admin");
    const std::int64_t eng = make_user("eng", "engineer");
    // Stopped before the reset, so the test also shows that the password of an inactive account
    // can be replaced.
    ASSERT_TRUE(update_user(store, boss, eng, {.active = false}));
    EXPECT_EQ(reset_user_password(store, boss, eng, "short").error().display(),
              "يجب ألا تقل كلمة السر عن 8 أحرف");
    // Taken before the reset of a missing account, which must not leave an audit row for a target
    // that is not there.
    const auto before = count("SELECT count(*) FROM audit_log");
    EXPECT_EQ(reset_user_password(store, boss, 999, "password2").error().display(),
              "المستخدم غير موجود");
    EXPECT_EQ(count("SELECT count(*) FROM audit_log"), before);

    ASSERT_TRUE(reset_user_password(store, boss, eng, "password2").has_value());
    EXPECT_EQ(audit_rows().back(),
              (AuditRow{boss, "reset_password", "user", std::to_string(eng), ""}));
    // A stopped account stays stopped.
    EXPECT_EQ(login(store, "eng", "password2").error().display(),
              "هذا الحساب متوقف — تواصل مع مدير النظام");
}

TEST_F(Users, RequireActiveUserReadsTheAccountAfresh) {
    const std::int64_t boss = make_user("boss", "admin");
    const std::int64_t eng = make_user("eng", "engineer");
    ASSERT_TRUE(update_user(store, boss, eng, {.display_name = "New", .role = "viewer"}));
    // Display name and role are the ones just stored, so a change by an admin takes effect without
    // a new login.
    EXPECT_EQ(require_active_user(store, eng).value(), (SessionUser{eng, "eng", "New", "viewer"}));
    ASSERT_TRUE(update_user(store, boss, eng, {.active = false}));
    const std::string stopped = "تم إيقاف هذا الحساب — سجّل الدخول مرة أخرى أو تواصل مع مدير النظام";
    EXPECT_EQ(require_active_user(store, eng).error().display(), stopped);
    // A missing account gets the same text as a stopped one.
    EXPECT_EQ(require_active_user(store, 999).error().display(), stopped);
}

}  // namespace
}  // namespace zorv::accounts
