#include "accounts/records_json.hpp"

#include <array>

#include "json/found.hpp"

namespace zorv::accounts {

namespace {

bool read_optional_text(const json::Value& value, std::optional<std::string>& out,
                        std::string& error) {
    if (value.is_null()) return true;
    if (value.kind() != json::Value::Kind::string) {
        error = json::invalid_type(value.found(), "a string");
        return false;
    }
    out = value.as_string();
    return true;
}

bool read_optional_flag(const json::Value& value, std::optional<bool>& out, std::string& error) {
    if (value.is_null()) return true;
    if (value.kind() != json::Value::Kind::boolean) {
        error = json::invalid_type(value.found(), "a boolean");
        return false;
    }
    out = value.as_boolean();
    return true;
}

// Reads field `index` (display_name, role, active) from `value`.
bool read_field(std::size_t index, const json::Value& value, UserUpdate& update,
                std::string& error) {
    switch (index) {
        case 0:
            return read_optional_text(value, update.display_name, error);
        case 1:
            return read_optional_text(value, update.role, error);
        default:
            return read_optional_flag(value, update.active, error);
    }
}

constexpr std::array<std::string_view, 3> kKeys = {"display_name", "role", "active"};

// The members an account shows everywhere: id, user name, display name, role.
template <class Account>
void write_identity(json::Writer& writer, const Account& user) {
    writer.key("id");
    writer.integer(user.id);
    writer.key("username");
    writer.string(user.username);
    writer.key("display_name");
    writer.string(user.display_name);
    writer.key("role");
    writer.string(user.role);
}

}  // namespace

void write_session_user(json::Writer& writer, const SessionUser& user) {
    writer.begin_object();
    write_identity(writer, user);
    writer.end_object();
}

void write_user(json::Writer& writer, const User& user) {
    writer.begin_object();
    write_identity(writer, user);
    writer.key("active");
    writer.boolean(user.active);
    writer.key("created_at");
    writer.string(user.created_at);
    writer.key("last_login");
    if (user.last_login) {
        writer.string(*user.last_login);
    } else {
        writer.null();
    }
    writer.end_object();
}

void write_auth_state(json::Writer& writer, const AuthState& state) {
    writer.begin_object();
    writer.key("needs_admin");
    writer.boolean(state.needs_admin);
    writer.key("user");
    if (state.user) {
        write_session_user(writer, *state.user);
    } else {
        writer.null();
    }
    writer.end_object();
}

std::expected<UserUpdate, std::string> read_user_update(const json::Value& value) {
    UserUpdate update;
    std::string error;
    if (value.kind() == json::Value::Kind::object) {
        for (std::size_t i = 0; i < kKeys.size(); ++i) {
            const json::Value* member = value.find(kKeys[i]);
            if (member && !read_field(i, *member, update, error)) return std::unexpected(error);
        }
        return update;
    }
    if (value.kind() == json::Value::Kind::array) {
        const auto& items = value.items();
        if (items.size() > kKeys.size()) {
            return std::unexpected(json::invalid_length(items.size(), "fewer elements in array"));
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!read_field(i, items[i], update, error)) return std::unexpected(error);
        }
        return update;
    }
    return std::unexpected(json::invalid_type(value.found(), "struct UserUpdate"));
}

}  // namespace zorv::accounts
