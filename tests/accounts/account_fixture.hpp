/*
 * Gives each test a database file of its own in a temporary directory, with helpers that create
 * accounts, run raw SQL and read the audit log. The helpers report trouble as test failures rather
 * than returning errors.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "accounts/users.hpp"
#include "store/store.hpp"
#include "support/temp_home.hpp"

namespace zorv::accounts {

// A fresh database with helpers to make accounts and read the audit log.
class AccountFixture : public ::testing::Test {
  protected:
    // Declared before the store on purpose: members are destroyed in reverse order, so the store
    // goes before the directory that holds its file.
    zorv::testing::TempDir dir;
    store::Store store = std::move(store::Store::open(dir.path() / "zt.db").value());

    // The name also becomes the display name. A failed creation marks the test as failed and
    // returns 0, but the test runs on.
    std::int64_t make_user(std::string_view name, std::string_view role,
                           std::string_view password = "password1") {
        auto user = create_user(store, name, name, password, role);
        EXPECT_TRUE(user.has_value()) << (user ? "" : user.error().display());
        return user ? user->id : 0;
    }

    // A failed assertion leaves only this helper, not the calling test.
    void run_sql(std::string_view sql) { ASSERT_TRUE(store.db().execute(sql).has_value()) << sql; }

    std::int64_t count(std::string_view sql) {
        auto statement = store.db().prepare(sql);
        EXPECT_TRUE(statement.has_value()) << sql;
        EXPECT_TRUE(statement->step().value_or(false)) << sql;
        return statement->column_int64(0);
    }

    // (user_id, action, entity, entity_id, details) of every audit row, oldest first.
    using AuditRow = std::tuple<std::int64_t, std::string, std::string, std::string, std::string>;
    std::vector<AuditRow> audit_rows() {
        auto statement = store.db().prepare(
            "SELECT user_id, action, entity, entity_id, details FROM audit_log ORDER BY id");
        std::vector<AuditRow> rows;
        // A read error ends the loop just as the last row does.
        while (statement->step().value_or(false)) {
            rows.emplace_back(statement->column_int64(0), statement->column_text(1),
                              statement->column_text(2), statement->column_text(3),
                              statement->column_text(4));
        }
        return rows;
    }
};

}  // namespace zorv::accounts
