#pragma once
#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>

#include "store/store.hpp"

namespace zorv::accounts {

// Inserts one audit_log row; `at` takes the database's local date-time.
// Texts are stored unchanged; an absent user id is stored as null.
[[nodiscard]] std::expected<void, store::StoreError> write_audit(
    store::Store& store, std::optional<std::int64_t> user_id, std::string_view action,
    std::string_view entity, std::string_view entity_id, std::string_view details);

}  // namespace zorv::accounts

namespace zorv::accounts {

// An audit row about an account: entity "user", the account's id in decimal.
[[nodiscard]] std::expected<void, store::StoreError> write_user_audit(store::Store& store,
                                                                      std::int64_t user_id,
                                                                      std::string_view action,
                                                                      std::int64_t account_id,
                                                                      std::string_view details);

}  // namespace zorv::accounts
