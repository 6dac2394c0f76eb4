/*
 * Turns the session's login into the permission answers the commands wait for. The three public
 * functions differ in the accounts check they hand to run_check, which copies the account id out
 * of the session, runs the check on the store and writes the session back. A poisoned lock comes
 * back as error text, like a refusal.
 */
#include "app/checks.hpp"

#include "accounts/permissions.hpp"

namespace zorv::app {
namespace {

using Check = accounts::SessionCheck (*)(store::Store&, std::optional<std::int64_t>);

[[nodiscard]] std::expected<accounts::SessionUser, std::string> run_check(AppState& state,
                                                                          Check check) {
    auto id = state.session.with([](auto& session) -> std::optional<std::int64_t> {
        if (!session) return std::nullopt;
        return session->id;
    });
    // The outer expected fails on a poisoned lock; the inner optional is empty when nobody is
    // logged in.
    if (!id) return std::unexpected(id.error());
    if (!*id) return std::unexpected(std::string(accounts::not_logged_in_text));
    auto outcome = state.db.with([&](store::Store& store) { return check(store, *id); });
    if (!outcome) return std::unexpected(outcome.error());
    // Stored before the verdict is returned, so a refusal updates the session too.
    auto stored = state.session.with([&](auto& session) { session = outcome->session; });
    if (!stored) return std::unexpected(stored.error());
    return outcome->result;
}

}  // namespace

std::expected<accounts::SessionUser, std::string> current_user(AppState& state) {
    return run_check(state, accounts::current_user);
}

std::expected<accounts::SessionUser, std::string> require_admin(AppState& state) {
    return run_check(state, accounts::require_admin);
}

std::expected<void, std::string> require_edit(AppState& state) {
    auto user = run_check(state, accounts::require_edit);
    if (!user) return std::unexpected(user.error());
    return {};
}

}  // namespace zorv::app
