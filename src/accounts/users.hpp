#pragma once
#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>
#include <vector>

#include "accounts/records.hpp"
#include "store/store.hpp"

// The account operations on the store's connection. User names and display
// names are trimmed of white space before use; passwords and roles never are.
// User names compare with SQLite's NOCASE (ASCII letters only). Refusals are
// StoreError::other with the text the user sees.
namespace zorv::accounts {

[[nodiscard]] std::expected<SessionUser, store::StoreError> create_user(
    store::Store& store, std::string_view username, std::string_view display_name,
    std::string_view password, std::string_view role);

// create_user with role "admin", only while no account exists.
[[nodiscard]] std::expected<SessionUser, store::StoreError> create_first_admin(
    store::Store& store, std::string_view username, std::string_view display_name,
    std::string_view password);

// Checks the password and records the login. An unknown name costs the same
// password verification as a wrong password.
[[nodiscard]] std::expected<SessionUser, store::StoreError> login(store::Store& store,
                                                                  std::string_view username,
                                                                  std::string_view password);

// Active accounts first, then by role text, then by user name (ASCII case ignored).
[[nodiscard]] std::expected<std::vector<User>, store::StoreError> list_users(store::Store& store);
[[nodiscard]] std::expected<std::optional<User>, store::StoreError> get_user(store::Store& store,
                                                                             std::int64_t id);
[[nodiscard]] std::expected<std::int64_t, store::StoreError> count_users(store::Store& store);
[[nodiscard]] std::expected<std::int64_t, store::StoreError> count_active_admins(
    store::Store& store);

// Changes display name, role and active state of `target` as `actor`, under
// the self rule and the last-administrator rule; returns the account read back.
[[nodiscard]] std::expected<User, store::StoreError> update_user(store::Store& store,
                                                                 std::int64_t actor,
                                                                 std::int64_t target,
                                                                 const UserUpdate& update);

// The logged-in user's own change, checked against the old password.
[[nodiscard]] std::expected<void, store::StoreError> change_password(store::Store& store,
                                                                     std::int64_t id,
                                                                     std::string_view old_password,
                                                                     std::string_view new_password);

// An administrator sets another account's password.
[[nodiscard]] std::expected<void, store::StoreError> reset_user_password(store::Store& store,
                                                                         std::int64_t actor,
                                                                         std::int64_t target,
                                                                         std::string_view password);

// The account's present name and role, or the stopped-account refusal when it
// is missing or inactive.
[[nodiscard]] std::expected<SessionUser, store::StoreError> require_active_user(store::Store& store,
                                                                                std::int64_t id);

// The insert of an account: a duplicate name becomes its own refusal.
store::StoreError map_user_insert_error(store::StoreError error);

}  // namespace zorv::accounts
