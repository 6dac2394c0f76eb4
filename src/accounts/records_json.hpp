#pragma once
#include <expected>
#include <string>

#include "accounts/records.hpp"
#include "json/value.hpp"
#include "json/writer.hpp"

// The JSON forms of the account records, keys in this order.
namespace zorv::accounts {

// {"id","username","display_name","role"}
void write_session_user(json::Writer& writer, const SessionUser& user);
// {"id","username","display_name","role","active","created_at","last_login"}
void write_user(json::Writer& writer, const User& user);
// {"needs_admin","user"}, user null when nobody is logged in
void write_auth_state(json::Writer& writer, const AuthState& state);

// The argument of update_user: an object whose keys display_name, role and
// active are each optional (null counts as absent; other keys are ignored),
// or an array of up to three values in that order. The error is the reader's
// message for the argument error.
[[nodiscard]] std::expected<UserUpdate, std::string> read_user_update(const json::Value& value);

}  // namespace zorv::accounts
