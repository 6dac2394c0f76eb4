#pragma once
#include <expected>
#include <string_view>

#include "accounts/records.hpp"
#include "store/store.hpp"

namespace zorv::accounts {

// Application setting that lists the recovery ids already used (JSON array).
inline constexpr std::string_view admin_reset_used_key = "admin_reset_used";

// Sets a new password for the administrator named in a verified recovery
// file and re-activates the account, once per recovery id. The new hash, the
// used id and the audit row are written in one transaction.
[[nodiscard]] std::expected<SessionUser, store::StoreError> admin_reset(
    store::Store& store, std::string_view recovery_id, std::string_view username,
    std::string_view password);

}  // namespace zorv::accounts
