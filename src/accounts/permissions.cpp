/*
 * Answers whether the session's user may act, building both role checks on current_user, which
 * reads the account afresh.
 */
#include "accounts/permissions.hpp"

#include "accounts/users.hpp"

namespace zorv::accounts {

SessionCheck current_user(store::Store& store, std::optional<std::int64_t> session_user_id) {
    if (!session_user_id) {
        return {std::nullopt, std::unexpected(std::string(not_logged_in_text))};
    }
    auto user = require_active_user(store, *session_user_id);
    if (!user) return {std::nullopt, std::unexpected(user.error().display())};
    // The first copy refreshes the session, the second is the answer.
    return {*user, *user};
}

SessionCheck require_admin(store::Store& store, std::optional<std::int64_t> session_user_id) {
    SessionCheck check = current_user(store, session_user_id);
    // Only the result turns into a refusal; session keeps the account, so a user without the right
    // role stays logged in.
    if (check.result && check.result->role != role_admin) {
        check.result = std::unexpected(std::string("هذه الصلاحية للمدير فقط"));
    }
    return check;
}

SessionCheck require_edit(store::Store& store, std::optional<std::int64_t> session_user_id) {
    SessionCheck check = current_user(store, session_user_id);
    // Refuses this one role, so a role text outside the known three would pass.
    if (check.result && check.result->role == role_viewer) {
        check.result =
            std::unexpected(std::string("حسابك للاطلاع فقط — اطلب من المدير صلاحية التعديل"));
    }
    return check;
}

}  // namespace zorv::accounts
