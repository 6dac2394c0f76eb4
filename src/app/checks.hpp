#pragma once
#include <expected>
#include <string>

#include "accounts/records.hpp"
#include "app/app_state.hpp"

namespace zorv::app {

// The permission checks of the commands. Each re-reads the logged-in account
// under the database lock and brings the session up to date (or ends it);
// the session lock and the database lock are taken one after the other,
// never together. The error is the refusal text the command answers.
[[nodiscard]] std::expected<accounts::SessionUser, std::string> current_user(AppState& state);
[[nodiscard]] std::expected<accounts::SessionUser, std::string> require_admin(AppState& state);
[[nodiscard]] std::expected<void, std::string> require_edit(AppState& state);

}  // namespace zorv::app
