/*
 * Turns logins, account management and the recovery reset into named commands over the accounts
 * functions. Two pieces of shared state are involved: the store with the accounts, reached through
 * with_store, and the session, which holds the logged-in user. login and create_admin fill the
 * session, logout empties it, and the checks current_user, require_admin and require_edit decide
 * from the state who may go on. Arguments are read before those checks, and a failed step answers
 * its text and skips the rest.
 */
#include "app/session_commands.hpp"

#include "accounts/admin_reset.hpp"
#include "accounts/device_code.hpp"
#include "accounts/records_json.hpp"
#include "accounts/reset_file.hpp"
#include "accounts/users.hpp"
#include "app/checks.hpp"
#include "app/package_version.hpp"
#include "app/reply.hpp"
#include "app/store_calls.hpp"

namespace zorv::app {
namespace {

[[nodiscard]] Reply session_user_reply(const accounts::SessionUser& user) {
    return reply_json([&](json::Writer& w) { accounts::write_session_user(w, user); });
}

// Puts a user into the session (login, create_admin) and answers it.
[[nodiscard]] Reply log_in(AppState& state, const accounts::SessionUser& user) {
    // The session is filled before the reply is built, so if that fails the page gets an error and
    // is not told of a login that did not take hold.
    ZORV_TRY(stored, state.session.with([&](auto& session) { session = user; }));
    return session_user_reply(user);
}

Reply login(AppState& state, const Args& args) {
    ZORV_TRY(username, args.text("username"));
    ZORV_TRY(password, args.text("password"));
    // The database lock is released when with_store returns, before log_in takes up the session,
    // so this command does not hold both at once.
    ZORV_TRY(user, with_store(state, [&](store::Store& s) {
                 return accounts::login(s, *username, *password);
             }));
    return log_in(state, *user);
}

[[nodiscard]] Reply logout(AppState& state) {
    // Needs no logged-in user: emptying an already empty session succeeds as well.
    ZORV_TRY(emptied, state.session.with([](auto& session) { session.reset(); }));
    return null_reply();
}

[[nodiscard]] Reply auth_state(AppState& state) {
    ZORV_TRY(count, with_store(state, [](store::Store& s) { return accounts::count_users(s); }));
    accounts::AuthState answer;
    // With 0 users the session is not looked at and the answer carries no user. With 1 or more,
    // needs_admin is false and the user is added when current_user accepts the session.
    answer.needs_admin = *count == 0;
    if (!answer.needs_admin) {
        // A refusal only means nobody usable is logged in; its effect on the
        // session stays, its text is dropped.
        if (auto user = current_user(state)) answer.user = std::move(*user);
    }
    return reply_json([&](json::Writer& w) { accounts::write_auth_state(w, answer); });
}

[[nodiscard]] Reply create_admin(AppState& state, const Args& args) {
    ZORV_TRY(username, args.text("username"));
    ZORV_TRY(display_name, args.text("displayName"));
    ZORV_TRY(password, args.text("password"));
    // Runs without a login, since it makes the account that the first login would need; the new
    // admin is then logged in by the same path as login.
    ZORV_TRY(user, with_store(state, [&](store::Store& s) {
                 return accounts::create_first_admin(s, *username, *display_name, *password);
             }));
    return log_in(state, *user);
}

Reply change_password(AppState& state, const Args& args) {
    ZORV_TRY(old_password, args.text("old"));
    ZORV_TRY(new_password, args.text("new"));
    // The account comes from the session and not from an argument, so a user can change only their
    // own password here. The old password goes along to the accounts function.
    ZORV_TRY(user, current_user(state));
    ZORV_TRY(changed, with_store(state, [&](store::Store& s) {
                 return accounts::change_password(s, user->id, *old_password, *new_password);
             }));
    return null_reply();
}

Reply admin_reset(AppState& state, const Args& args) {
    ZORV_TRY(text, args.text("text"));
    ZORV_TRY(password, args.text("password"));
    // No login is asked for; the reset text takes its place. It is verified with the recovery key,
    // this device's code and today's day before the store is touched.
    ZORV_TRY(device, accounts::this_device_code());
    ZORV_TRY(file, accounts::verify_reset_text(*text, accounts::recovery_public_key(), *device,
                                               accounts::today_days()));
    // The file's id and user name come from the verified text, so the caller chooses only the new
    // password. The session is left alone: the reply is the user name, and logging in remains a
    // separate step.
    ZORV_TRY(user, with_store(state, [&](store::Store& s) {
                 return accounts::admin_reset(s, file->id, file->username, *password);
             }));
    return reply_text(user->username);
}

Reply list_users(AppState& state) {
    ZORV_TRY(admin, require_admin(state));
    ZORV_TRY(users, with_store(state, [](store::Store& s) { return accounts::list_users(s); }));
    return reply_json([&](json::Writer& w) {
        w.begin_array();
        for (const auto& user : *users)
            accounts::write_user(w, user);
        w.end_array();
    });
}

[[nodiscard]] Reply add_user(AppState& state, const Args& args) {
    ZORV_TRY(username, args.text("username"));
    ZORV_TRY(display_name, args.text("displayName"));
    ZORV_TRY(password, args.text("password"));
    ZORV_TRY(role, args.text("role"));
    // Both checks must pass: being an admin does not stand in for the right to edit. list_users
    // changes nothing and asks for the admin alone.
    ZORV_TRY(admin, require_admin(state));
    ZORV_TRY(editor, require_edit(state));
    ZORV_TRY(created, with_store(state, [&](store::Store& s) {
                 return accounts::create_user(s, *username, *display_name, *password, *role);
             }));
    return null_reply();
}

Reply update_user(AppState& state, const Args& args) {
    ZORV_TRY(id, args.integer("id"));
    ZORV_TRY(update, args.record("update", accounts::read_user_update));
    ZORV_TRY(admin, require_admin(state));
    ZORV_TRY(editor, require_edit(state));
    // The acting admin's id comes from the session and the target's from the arguments; keep them
    // in this order, as in reset_user_password.
    ZORV_TRY(user, with_store(state, [&](store::Store& s) {
                 return accounts::update_user(s, admin->id, *id, *update);
             }));
    return reply_json([&](json::Writer& w) { accounts::write_user(w, *user); });
}

Reply reset_user_password(AppState& state, const Args& args) {
    ZORV_TRY(id, args.integer("id"));
    ZORV_TRY(password, args.text("password"));
    ZORV_TRY(admin, require_admin(state));
    ZORV_TRY(editor, require_edit(state));
    ZORV_TRY(reset, with_store(state, [&](store::Store& s) {
                 return accounts::reset_user_password(s, admin->id, *id, *password);
             }));
    return null_reply();
}

// Answers without a login and without the database lock, so it works even when the store calls
// fail.
[[nodiscard]] Reply app_info(const AppState& state) {
    return reply_json([&](json::Writer& w) {
        w.begin_object();
        w.key("version");
        w.string(package_version);
        w.key("db_path");
        w.string(state.db_path);
        w.end_object();
    });
}

[[nodiscard]] Reply device_code() {
    ZORV_TRY(code, accounts::this_device_code());
    return reply_text(code->display());
}

}  // namespace

// The handlers keep a reference to `state`, which must outlive them; device_code is the one that
// needs no state.
void register_session_commands(Dispatcher& dispatcher, AppState& state) {
    dispatcher.add("login", [&state](const Args& args) { return login(state, args); });
    dispatcher.add("logout", [&state](const Args&) { return logout(state); });
    dispatcher.add("auth_state", [&state](const Args&) { return auth_state(state); });
    dispatcher.add("create_admin",
                   [&state](const Args& args) { return create_admin(state, args); });
    dispatcher.add("change_password",
                   [&state](const Args& args) { return change_password(state, args); });
    dispatcher.add("admin_reset", [&state](const Args& args) { return admin_reset(state, args); });
    dispatcher.add("list_users", [&state](const Args&) { return list_users(state); });
    dispatcher.add("add_user", [&state](const Args& args) { return add_user(state, args); });
    dispatcher.add("update_user", [&state](const Args& args) { return update_user(state, args); });
    dispatcher.add("reset_user_password",
                   [&state](const Args& args) { return reset_user_password(state, args); });
    dispatcher.add("app_info", [&state](const Args&) { return app_info(state); });
    dispatcher.add("device_code", [](const Args&) { return device_code(); });
}

}  // namespace zorv::app
