#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/application.hpp"
#include "app/fake_host.hpp"
#include "store/sqlite.hpp"
#include "support/temp_home.hpp"

namespace zorv::testing {

// A started application on a fresh home folder, with an administrator
// ("admin", logged in after set-up), an engineer, a viewer and a stopped
// engineer, all with the password "12345678".
class CommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto started = app::Application::setup(host, {"zorv"});
        ASSERT_TRUE(started) << started.error();
        application = std::move(*started);
        ASSERT_TRUE(call("create_admin",
                         R"({"username":"admin","displayName":"مدير","password":"12345678"})"));
        for (const char* user : {"eng", "view", "gone"}) {
            const std::string role = std::string(user) == "view" ? "viewer" : "engineer";
            ASSERT_TRUE(
                call("add_user", std::string(R"({"username":")") + user +
                                     R"(","displayName":"x","password":"12345678","role":")" +
                                     role + "\"}"));
        }
    }

    app::Reply call(std::string_view name, std::string_view args = "{}") {
        return application->call(name, args);
    }

    // The answer's JSON text, or "ERR: <text>".
    std::string answer(std::string_view name, std::string_view args = "{}") {
        auto reply = call(name, args);
        return reply ? std::move(*reply).join() : "ERR: " + reply.error();
    }

    void login_as(std::string_view user) {
        ASSERT_TRUE(call("login", std::string(R"({"username":")") + std::string(user) +
                                      R"(","password":"12345678"})"));
    }

    // Logs in as "gone", then stops that account behind the session's back,
    // as another administrator would.
    void login_as_stopped() {
        set_gone_active(true);
        login_as("gone");
        set_gone_active(false);
    }

    void set_gone_active(bool active) {
        const auto done = application->state().db.with([&](store::Store& s) {
            return s.db()
                .execute(std::string("UPDATE users SET active = ") + (active ? "1" : "0") +
                         " WHERE username = 'gone'")
                .has_value();
        });
        ASSERT_TRUE(done && *done);
    }

    TempHome home;
    FakeHost host;
    std::unique_ptr<app::Application> application;
};

}  // namespace zorv::testing
