/*
 * Runs admin_reset against a real database with a reset id, a username and a new password. The
 * tests follow its traces: the account and its password, the audit log, and the setting
 * admin_reset_used, which holds the spent ids as a JSON array. They also fix the order of the
 * refusals and show that a failed reset changes nothing.
 */
#include "accounts/admin_reset.hpp"

#include "account_fixture.hpp"

namespace zorv::accounts {
namespace {

using AdminReset = AccountFixture;

TEST_F(AdminReset, SetsPasswordReactivatesAndRecordsTheId) {
    const std::int64_t boss = make_user("Boss", "admin");
    const std::int64_t second = make_user("second", "admin");
    // The second admin is there to deactivate the first, so that the reset has an account to
    // reactivate.
    ASSERT_TRUE(update_user(store, second, boss, {.active = false}));

    // Spaces around the name and a different case still find "Boss", and the answer carries the
    // stored spelling.
    const auto user = admin_reset(store, "R-1", " boss ", "new password");
    ASSERT_TRUE(user.has_value()) << user.error().display();
    EXPECT_EQ(*user, (SessionUser{boss, "Boss", "Boss", "admin"}));
    EXPECT_TRUE(login(store, "boss", "new password").has_value());
    EXPECT_EQ(store.get_setting("admin_reset_used").value(), R"(["R-1"])");
    // The login above came after the reset and added the newest audit row, so the reset's own row
    // is the last but one.
    EXPECT_EQ(audit_rows()[audit_rows().size() - 2],
              (AuditRow{boss, "admin_reset", "user", std::to_string(boss), "R-1"}));

    ASSERT_TRUE(admin_reset(store, "R-2", "boss", "newer password").has_value());
    EXPECT_EQ(store.get_setting("admin_reset_used").value(), R"(["R-1","R-2"])");
}

TEST_F(AdminReset, RefusalsInTheirOrder) {
    make_user("boss", "admin");
    make_user("eng", "engineer");
    ASSERT_TRUE(store.set_setting("admin_reset_used", R"(["used"])").has_value());
    struct Case {
        std::string_view id, username, password, text;
    };
    // Each refused case passes the checks that stopped the ones before it: used id, password
    // length, known user, admin role. The first case breaks three rules at once and must report
    // the id. An empty text marks a reset that succeeds.
    const Case cases[] = {
        // A used id is refused before the password is measured.
        {"used", "nobody", "short", "استُخدم ملف الاسترجاع هذا من قبل — اطلب ملفاً جديداً"},
        {"new", "nobody", "short", "يجب ألا تقل كلمة السر عن 8 أحرف"},
        {"new", " nobody ", "password1", "لا يوجد مستخدم باسم « nobody » على هذا الجهاز"},
        {"new", "eng", "password1",
         "ملف الاسترجاع للمدير فقط — المدير هو من يغيّر كلمات سر المستخدمين الآخرين"},
        // Ids compare byte for byte.
        {"Used", "boss", "password2", ""},
    };
    for (const auto& c : cases) {
        const auto result = admin_reset(store, c.id, c.username, c.password);
        if (c.text.empty()) {
            EXPECT_TRUE(result.has_value()) << c.id;
        } else {
            ASSERT_FALSE(result.has_value()) << c.text;
            EXPECT_EQ(result.error().display(), c.text);
        }
    }
    // Only the successful reset added its id; the refused ones with "new" left no trace.
    EXPECT_EQ(store.get_setting("admin_reset_used").value(), R"(["used","Used"])");
}

TEST_F(AdminReset, UnreadableUsedListCountsAsEmpty) {
    make_user("boss", "admin");
    // Text that is not JSON, JSON that is not an array, and an array with an entry that is not a
    // string. In the last case the valid "x" is dropped too, since the whole list counts as empty.
    for (std::string_view stored : {"not json", R"({"a":1})", R"(["x",5])"}) {
        ASSERT_TRUE(store.set_setting("admin_reset_used", stored).has_value());
        ASSERT_TRUE(admin_reset(store, "R-9", "boss", "password2").has_value()) << stored;
        EXPECT_EQ(store.get_setting("admin_reset_used").value(), R"(["R-9"])");
    }
}

TEST_F(AdminReset, FailureInsideLeavesNothingWritten) {
    const std::int64_t boss = make_user("boss", "admin");
    ASSERT_TRUE(update_user(store, make_user("second", "admin"), boss, {.active = false}));
    // The trigger blocks only the reset's audit row, so the failure strikes inside the reset while
    // other audit entries still go through.
    run_sql(
        "CREATE TRIGGER no_audit BEFORE INSERT ON audit_log "
        "WHEN NEW.action = 'admin_reset' BEGIN SELECT RAISE(ABORT, 'audit blocked'); END;");
    const auto result = admin_reset(store, "R-1", "boss", "new password");
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().display(), "خطأ في قاعدة البيانات: audit blocked");
    EXPECT_EQ(store.get_setting("admin_reset_used").value(), std::nullopt);
    EXPECT_FALSE(get_user(store, boss).value()->active);
    run_sql("DROP TRIGGER no_audit");
    // The id 2 belongs to "second", the second account of a fresh database. The boss must be
    // active again before a login can show that the old password still holds.
    ASSERT_TRUE(update_user(store, 2, boss, {.active = true}));
    EXPECT_TRUE(login(store, "boss", "password1").has_value());
}

}  // namespace
}  // namespace zorv::accounts
