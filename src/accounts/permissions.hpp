#pragma once
#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "accounts/records.hpp"
#include "store/store.hpp"

// The permission checks over the store, for a caller that holds the session:
// it hands in the logged-in user's id (none when nobody is logged in), runs
// the check under the database lock, then puts `session` into its session
// slot and answers `result`. Every check re-reads the account, so a stopped
// account, a changed role or a changed display name takes effect at once.
namespace zorv::accounts {

// The refusal when nobody is logged in; it needs no database access.
inline constexpr std::string_view not_logged_in_text = "يجب تسجيل الدخول أولاً";

struct SessionCheck {
    // What the session must hold afterwards: the account as just read, or
    // none when the re-read failed (or nobody was logged in).
    std::optional<SessionUser> session;
    // The user, or the refusal text to answer.
    std::expected<SessionUser, std::string> result;
};

// Someone is logged in and the account is still active.
SessionCheck current_user(store::Store& store, std::optional<std::int64_t> session_user_id);

// current_user, and the role is exactly "admin".
SessionCheck require_admin(store::Store& store, std::optional<std::int64_t> session_user_id);

// current_user, and the role is not exactly "viewer".
SessionCheck require_edit(store::Store& store, std::optional<std::int64_t> session_user_id);

}  // namespace zorv::accounts
