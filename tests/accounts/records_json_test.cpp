/*
 * Pins the exact JSON text of the account record writers and what the user update reader accepts
 * or refuses. Writer cases go through one helper that returns the finished text, so key order,
 * null and nesting are compared byte for byte. Reader cases parse a text first and hand the
 * resulting value to the reader, so text that does not parse ends the test before the reader is
 * judged.
 */
#include "accounts/records_json.hpp"

#include <gtest/gtest.h>

namespace zorv::accounts {
namespace {

// Takes the writing function as a parameter, so one body serves the three record types. A new
// Writer per call keeps text of one record out of the next.
std::string written(auto write, const auto& record) {
    json::Writer writer;
    write(writer, record);
    return writer.take();
}

TEST(RecordsJson, WritersKeepKeyOrder) {
    const SessionUser session{3, "Ali", "علي", "engineer"};
    EXPECT_EQ(written(write_session_user, session),
              R"({"id":3,"username":"Ali","display_name":"علي","role":"engineer"})");
    EXPECT_EQ(written(write_user, User{4, "v", "V", "viewer", false, "2024-01-02 03:04:05", {}}),
              R"({"id":4,"username":"v","display_name":"V","role":"viewer","active":false,)"
              R"("created_at":"2024-01-02 03:04:05","last_login":null})");
    EXPECT_EQ(written(write_auth_state, AuthState{false, session}),
              R"({"needs_admin":false,"user":{"id":3,"username":"Ali","display_name":"علي",)"
              R"("role":"engineer"}})");
    EXPECT_EQ(written(write_auth_state, AuthState{true, std::nullopt}),
              R"({"needs_admin":true,"user":null})");
}

TEST(RecordsJson, UserUpdateForms) {
    struct Case {
        std::string_view json;
        std::optional<std::string> display_name;
        std::optional<std::string> role;
        std::optional<bool> active;
        std::string_view error;  // empty: read
    };
    // An update may be an object or an array with the slots display_name, role, active in that
    // order: [null,"admin",true] leaves the name unset and fills the other two. A missing key, a
    // null and a slot past the end of a short array all read as not given. A fourth slot is
    // refused even when it is null, while an unknown key in an object is ignored.
    const Case cases[] = {
        {R"({"active":false})", {}, {}, false, ""},
        {R"({"display_name":"x","role":"viewer","password":"ignored"})", "x", "viewer", {}, ""},
        {R"({"display_name":null,"role":null,"active":null})", {}, {}, {}, ""},
        {R"(["name"])", "name", {}, {}, ""},
        {R"([null,"admin",true])", {}, "admin", true, ""},
        {R"([])", {}, {}, {}, ""},
        {R"({"active":"false"})",
         {},
         {},
         {},
         R"(invalid type: string "false", expected a boolean)"},
        {R"({"role":5})", {}, {}, {}, "invalid type: integer `5`, expected a string"},
        {R"([null,null,null,null])",
         {},
         {},
         {},
         "invalid length 4, expected fewer elements in array"},
        {"null", {}, {}, {}, "invalid type: null, expected struct UserUpdate"},
        {R"("x")", {}, {}, {}, R"(invalid type: string "x", expected struct UserUpdate)"},
    };
    for (const auto& c : cases) {
        const auto value = json::parse_value(c.json);
        ASSERT_TRUE(value.has_value()) << c.json;
        const auto update = read_user_update(*value);
        if (c.error.empty()) {
            ASSERT_TRUE(update.has_value()) << c.json << ": " << update.error();
            EXPECT_EQ(update->display_name, c.display_name) << c.json;
            EXPECT_EQ(update->role, c.role) << c.json;
            EXPECT_EQ(update->active, c.active) << c.json;
        } else {
            ASSERT_FALSE(update.has_value()) << c.json;
            EXPECT_EQ(update.error(), c.error);
        }
    }
}

}  // namespace
}  // namespace zorv::accounts
