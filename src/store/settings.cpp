/*
 * Keeps application settings as text, one row per key in app_settings; the meaning of a value is
 * left to the caller.
 */
#include "store/store.hpp"

namespace zorv::store {

std::expected<std::optional<std::string>, StoreError> Store::get_setting(std::string_view key) {
    auto statement = db_.prepare("SELECT value FROM app_settings WHERE key = ?1");
    if (!statement) return std::unexpected(std::move(statement.error()));
    statement->bind(1, key);
    auto row = statement->step();
    if (!row) return std::unexpected(std::move(row.error()));
    // No row is not an error: it gives an empty optional, while a stored empty text gives a
    // present, empty string.
    if (!*row) return std::optional<std::string>{};
    return std::optional<std::string>{statement->column_text(0)};
}

std::expected<void, StoreError> Store::set_setting(std::string_view key,
                                                   std::optional<std::string_view> value) {
    // No value removes the key; removing an absent key succeeds too.
    if (!value) {
        auto statement = db_.prepare("DELETE FROM app_settings WHERE key = ?1");
        if (!statement) return std::unexpected(std::move(statement.error()));
        return statement->bind(1, key).run();
    }
    // One statement inserts or overwrites, relying on key being the primary key.
    auto statement = db_.prepare(
        "INSERT INTO app_settings(key, value) VALUES (?1, ?2) "
        "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (!statement) return std::unexpected(std::move(statement.error()));
    return statement->bind(1, key).bind(2, *value).run();
}

}  // namespace zorv::store
