/*
 * Checks what the three session checks answer for each role, and for sessions that are absent,
 * stopped or unknown. Every check returns two things: a result, which is the user or a refusal
 * text, and the session to keep afterwards. The tests look at both, because a refusal for lack of
 * rights keeps the session while a stopped account or a database error ends it.
 */
#include "accounts/permissions.hpp"

#include "account_fixture.hpp"

namespace zorv::accounts {
namespace {

using Permissions = AccountFixture;

// The refusals are compared word for word, so a changed wording in the checks must be changed here
// as well.
constexpr std::string_view kNobody = "يجب تسجيل الدخول أولاً";
constexpr std::string_view kStopped =
    "تم إيقاف هذا الحساب — سجّل الدخول مرة أخرى أو تواصل مع مدير النظام";
constexpr std::string_view kAdminOnly = "هذه الصلاحية للمدير فقط";
constexpr std::string_view kViewOnly = "حسابك للاطلاع فقط — اطلب من المدير صلاحية التعديل";

TEST_F(Permissions, EachCheckForEachKindOfSession) {
    const std::int64_t boss = make_user("boss", "admin");
    const std::int64_t eng = make_user("eng", "engineer");
    const std::int64_t view = make_user("view", "viewer");
    const std::int64_t gone = make_user("gone", "engineer");
    // The account is created active and then stopped by the admin, so its id is real but no longer
    // valid for a session.
    ASSERT_TRUE(update_user(store, boss, gone, {.active = false}));

    using Check = SessionCheck (*)(store::Store&, std::optional<std::int64_t>);
    struct Case {
        std::string_view name;
        std::optional<std::int64_t> session;
        Check check;
        std::string_view refusal;  // empty: passes
        bool session_kept;         // the session still holds the account afterwards
    };
    // Engineers differ from viewers only in require_edit, and admins pass all three checks. The id
    // 999 belongs to none of the four accounts made above and gets the same refusal as a stopped
    // one, so the text does not reveal which of the two applies.
    const Case cases[] = {
        {"nobody / current_user", std::nullopt, current_user, kNobody, false},
        {"nobody / require_admin", std::nullopt, require_admin, kNobody, false},
        {"nobody / require_edit", std::nullopt, require_edit, kNobody, false},
        {"viewer / current_user", view, current_user, "", true},
        {"viewer / require_admin", view, require_admin, kAdminOnly, true},
        {"viewer / require_edit", view, require_edit, kViewOnly, true},
        {"engineer / current_user", eng, current_user, "", true},
        {"engineer / require_admin", eng, require_admin, kAdminOnly, true},
        {"engineer / require_edit", eng, require_edit, "", true},
        {"admin / current_user", boss, current_user, "", true},
        {"admin / require_admin", boss, require_admin, "", true},
        {"admin / require_edit", boss, require_edit, "", true},
        {"inactive / current_user", gone, current_user, kStopped, false},
        {"inactive / require_admin", gone, require_admin, kStopped, false},
        {"inactive / require_edit", gone, require_edit, kStopped, false},
        {"missing / require_edit", 999, require_edit, kStopped, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SessionCheck outcome = c.check(store, c.session);
        if (c.refusal.empty()) {
            ASSERT_TRUE(outcome.result.has_value());
            // Reading c.session is valid here because every case that passes has a session id.
            EXPECT_EQ(outcome.result->id, *c.session);
        } else {
            ASSERT_FALSE(outcome.result.has_value());
            EXPECT_EQ(outcome.result.error(), c.refusal);
        }
        // Checked apart from the result: a viewer refused by require_admin stays signed in, while
        // a stopped account is signed out by whichever check runs first.
        EXPECT_EQ(outcome.session.has_value(), c.session_kept);
        if (c.session_kept) {
            EXPECT_EQ(outcome.session->id, *c.session);
        }
    }
}

// A changed role or display name reaches the session at the next check.
TEST_F(Permissions, SessionIsRefreshedFromTheAccount) {
    const std::int64_t boss = make_user("boss", "admin");
    const std::int64_t second = make_user("second", "admin");
    // The account starts as an admin, so require_admin can refuse it only by reading the role anew
    // from the database.
    ASSERT_TRUE(update_user(store, boss, second, {.display_name = "Deputy", .role = "engineer"}));
    const SessionCheck outcome = require_admin(store, second);
    EXPECT_EQ(outcome.result.error(), kAdminOnly);
    // The refusal still brings a refreshed session, with the new display name and role beside the
    // unchanged username.
    EXPECT_EQ(outcome.session, (SessionUser{second, "second", "Deputy", "engineer"}));
}

TEST_F(Permissions, DatabaseErrorEndsTheSession) {
    const std::int64_t boss = make_user("boss", "admin");
    run_sql("DROP TABLE audit_log");  // the user query reads it for last_login
    // The account itself still exists and is active; only the lookup fails. The check therefore
    // cannot confirm the user, reports the database's own message and keeps no session.
    const SessionCheck outcome = current_user(store, boss);
    ASSERT_FALSE(outcome.result.has_value());
    EXPECT_EQ(outcome.result.error(), "خطأ في قاعدة البيانات: no such table: audit_log");
    EXPECT_FALSE(outcome.session.has_value());
}

}  // namespace
}  // namespace zorv::accounts
