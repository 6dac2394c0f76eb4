#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorv::accounts {

// The three role texts, compared byte for byte.
inline constexpr std::string_view role_admin = "admin";
inline constexpr std::string_view role_engineer = "engineer";
inline constexpr std::string_view role_viewer = "viewer";

bool is_role(std::string_view text);

// The logged-in user.
struct SessionUser {
    std::int64_t id = 0;
    std::string username;  // as stored
    std::string display_name;
    std::string role;

    bool operator==(const SessionUser&) const = default;
};

// One account as the users list shows it.
struct User {
    std::int64_t id = 0;
    std::string username;
    std::string display_name;
    std::string role;
    bool active = true;
    std::string created_at;                 // the database's local date-time text
    std::optional<std::string> last_login;  // newest "login" audit row, if any

    bool operator==(const User&) const = default;
};

// A requested change of one account; an absent field keeps the stored value.
struct UserUpdate {
    std::optional<std::string> display_name = std::nullopt;
    std::optional<std::string> role = std::nullopt;
    std::optional<bool> active = std::nullopt;
};

// Whether the first administrator is still missing, and who is logged in.
struct AuthState {
    bool needs_admin = false;
    std::optional<SessionUser> user;
};

}  // namespace zorv::accounts
