/*
 * Inserts audit rows with a single statement, which the account form reaches by filling in the
 * entity and the id text. Neither function begins or commits a transaction, so a caller that has
 * one open, as the password reset does, gets the row and its change committed together.
 */
#include "accounts/audit.hpp"

#include <string>

#include "json/number_form.hpp"

namespace zorv::accounts {

std::expected<void, store::StoreError> write_audit(store::Store& store,
                                                   std::optional<std::int64_t> user_id,
                                                   std::string_view action, std::string_view entity,
                                                   std::string_view entity_id,
                                                   std::string_view details) {
    auto statement = store.db().prepare(
        "INSERT INTO audit_log(user_id,action,entity,entity_id,details) VALUES (?,?,?,?,?)");
    if (!statement) return std::unexpected(std::move(statement.error()));
    // Plain question marks are numbered from 1 in column order, so these numbers must follow the
    // column list.
    return statement->bind(1, user_id)
        .bind(2, action)
        .bind(3, entity)
        .bind(4, entity_id)
        .bind(5, details)
        .run();
}

std::expected<void, store::StoreError> write_user_audit(store::Store& store, std::int64_t user_id,
                                                        std::string_view action,
                                                        std::int64_t account_id,
                                                        std::string_view details) {
    // entity_id is passed as text, so account 42 becomes "42".
    std::string entity_id;
    json::append_signed(entity_id, account_id);
    return write_audit(store, user_id, action, "user", entity_id, details);
}

}  // namespace zorv::accounts
