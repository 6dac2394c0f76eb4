/*
 * Maps the account records to and from JSON through one table of fields per type. The writers hand
 * a record to the generic json::write, which finds the table by type. The reader walks the
 * UserUpdate table itself, because it accepts either an object or an array and must tell an absent
 * field from a given one. Adding a field to a table therefore changes the JSON form without
 * touching the functions.
 */
#include "accounts/records_json.hpp"

#include <tuple>

#include "json/found.hpp"
#include "json/write_values.hpp"

namespace zorv::json {

// The members an account shows everywhere: id, user name, display name, role.
template <class Account>
constexpr auto identity_fields =
    std::tuple{field("id", &Account::id), field("username", &Account::username),
               field("display_name", &Account::display_name), field("role", &Account::role)};

template <>
struct Keys<accounts::SessionUser> {
    static constexpr auto fields = identity_fields<accounts::SessionUser>;
};

template <>
struct Keys<accounts::User> {
    // Repeats the shared identity fields first, then adds those only the users list shows.
    static constexpr auto fields =
        std::tuple_cat(identity_fields<accounts::User>,
                       std::tuple{field("active", &accounts::User::active),
                                  field("created_at", &accounts::User::created_at),
                                  field("last_login", &accounts::User::last_login)});
};

template <>
struct Keys<accounts::AuthState> {
    static constexpr auto fields =
        std::tuple{field("needs_admin", &accounts::AuthState::needs_admin),
                   field("user", &accounts::AuthState::user)};
};

template <>
struct Keys<accounts::UserUpdate> {
    // The order matters twice: it sets the array positions and the order in which members are
    // checked.
    static constexpr auto fields = std::tuple{
        field("display_name", &accounts::UserUpdate::display_name),
        field("role", &accounts::UserUpdate::role), field("active", &accounts::UserUpdate::active)};
};

}  // namespace zorv::json

namespace zorv::accounts {

namespace {

// Null counts as absent.
bool read_optional(const json::Value& value, std::optional<std::string>& out, std::string& error) {
    // Leaves out untouched, so the field stays empty and the stored value is kept.
    if (value.is_null()) return true;
    if (value.kind() != json::Value::Kind::string) {
        error = json::invalid_type(value.found(), "a string");
        return false;
    }
    out = value.as_string();
    return true;
}

bool read_optional(const json::Value& value, std::optional<bool>& out, std::string& error) {
    if (value.is_null()) return true;
    if (value.kind() != json::Value::Kind::boolean) {
        error = json::invalid_type(value.found(), "a boolean");
        return false;
    }
    out = value.as_boolean();
    return true;
}

constexpr auto& update_fields = json::Keys<UserUpdate>::fields;
// Taken from the table, so the array limit follows when a field is added; now 3.
constexpr std::size_t update_field_count =
    std::tuple_size_v<std::remove_cvref_t<decltype(update_fields)>>;

}  // namespace

void write_session_user(json::Writer& writer, const SessionUser& user) {
    json::write(writer, user);
}

void write_user(json::Writer& writer, const User& user) {
    json::write(writer, user);
}

void write_auth_state(json::Writer& writer, const AuthState& state) {
    json::write(writer, state);
}

std::expected<UserUpdate, std::string> read_user_update(const json::Value& value) {
    UserUpdate update;
    std::string error;
    if (value.kind() == json::Value::Kind::object) {
        // Key order decides which fault is reported.
        const bool read = std::apply(
            [&](const auto&... f) {
                const json::Value* member = nullptr;
                // The fold runs left to right and stops at the first false. A missing key counts
                // as success, and a member of the wrong type stops it with error set, so a bad
                // display_name is reported before a bad role.
                return ((!(member = value.find(f.key)) ||
                         read_optional(*member, update.*(f.member), error)) &&
                        ...);
            },
            update_fields);
        if (!read) return std::unexpected(error);
        return update;
    }
    if (value.kind() == json::Value::Kind::array) {
        const auto& items = value.items();
        // A shorter array is fine, even an empty one, which changes nothing; four items are
        // refused before any is read.
        if (items.size() > update_field_count)
            return std::unexpected(json::invalid_length(items.size(), "fewer elements in array"));
        std::size_t index = 0;
        const bool read = std::apply(
            [&](const auto&... f) {
                // index moves on only when an item is read, and the bounds test comes first, so a
                // short array is never read past its end. For example ["Site", null, false] sets
                // display_name, leaves role absent and sets active to false.
                return ((index >= items.size() ||
                         read_optional(items[index++], update.*(f.member), error)) &&
                        ...);
            },
            update_fields);
        if (!read) return std::unexpected(error);
        return update;
    }
    // Neither object nor array: a bare null ends here too, since null means absent only for a
    // single field.
    return std::unexpected(json::invalid_type(value.found(), "struct UserUpdate"));
}

}  // namespace zorv::accounts
