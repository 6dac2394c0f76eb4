/*
 * Sets the administrator's password on the strength of a recovery id that works once. The refusals
 * come first and write nothing: a spent id, a password that breaks the rule, an unknown name, a
 * role other than administrator. The new hash, the longer list of spent ids and the audit row then
 * follow in one transaction, and the commit is the last write step, so an early return never
 * commits. The account is read again at the end to build the answer.
 */
#include "accounts/admin_reset.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "accounts/audit.hpp"
#include "accounts/password.hpp"
#include "accounts/users.hpp"
#include "json/value.hpp"
#include "json/writer.hpp"
#include "text/utf8.hpp"

namespace zorv::accounts {

using store::StoreError;

namespace {

// The used ids; a value that is not a JSON array of strings counts as none.
std::vector<std::string> parse_used_ids(const std::optional<std::string>& stored) {
    if (!stored) return {};
    const auto value = json::parse_value(*stored);
    if (!value || value->kind() != json::Value::Kind::array) return {};
    std::vector<std::string> ids;
    for (const auto& item : value->items()) {
        if (item.kind() != json::Value::Kind::string) return {};
        ids.push_back(item.as_string());
    }
    return ids;
}

// Must keep producing the array of strings that parse_used_ids reads; no ids gives [].
std::string write_used_ids(const std::vector<std::string>& ids) {
    json::Writer writer;
    writer.begin_array();
    for (const auto& id : ids)
        writer.string(id);
    writer.end_array();
    return writer.take();
}

}  // namespace

std::expected<SessionUser, StoreError> admin_reset(store::Store& store,
                                                   std::string_view recovery_id,
                                                   std::string_view username,
                                                   std::string_view password) {
    // Two layers: the outer one carries a store error, while an empty inner optional reads as an
    // empty list.
    auto stored = store.get_setting(admin_reset_used_key);
    if (!stored) return std::unexpected(std::move(stored.error()));
    std::vector<std::string> used = parse_used_ids(*stored);
    if (std::find(used.begin(), used.end(), recovery_id) != used.end()) {
        return std::unexpected(
            StoreError::other("استُخدم ملف الاسترجاع هذا من قبل — اطلب ملفاً جديداً"));
    }
    if (auto rule = check_password_rule(password); !rule) return std::unexpected(rule.error());

    auto lookup =
        store.db().prepare("SELECT id, role FROM users WHERE username = ?1 COLLATE NOCASE");
    if (!lookup) return std::unexpected(std::move(lookup.error()));
    // The search ignores the case of ASCII letters and outer blanks, so " Admin " finds "admin";
    // the refusal below quotes the name as received.
    auto row = lookup->bind(1, text::trim(username)).step();
    if (!row) return std::unexpected(std::move(row.error()));
    if (!*row) {
        return std::unexpected(StoreError::other("لا يوجد مستخدم باسم «" + std::string(username) +
                                                 "» على هذا الجهاز"));
    }
    const std::int64_t id = lookup->column_int64(0);
    // The query doesn't ask whether the account is active, so a stopped administrator passes too.
    if (lookup->column_text(1) != role_admin) {
        return std::unexpected(StoreError::other(
            "ملف الاسترجاع للمدير فقط — المدير هو من يغيّر كلمات سر المستخدمين الآخرين"));
    }

    auto transaction = store::Transaction::begin(store.db());
    if (!transaction) return std::unexpected(std::move(transaction.error()));
    auto hash = hash_password(password);
    if (!hash) return std::unexpected(std::move(hash.error()));
    // active = 1 belongs here because the closing require_active_user needs an active account.
    auto update = store.db().prepare("UPDATE users SET pass_hash = ?2, active = 1 WHERE id = ?1");
    if (!update) return std::unexpected(std::move(update.error()));
    if (auto ran = update->bind(1, id).bind(2, *hash).run(); !ran) {
        return std::unexpected(std::move(ran.error()));
    }
    used.emplace_back(recovery_id);
    // Replaces the whole setting: with "a" stored and "b" just used, ["a","b"] is written.
    if (auto saved = store.set_setting(admin_reset_used_key, write_used_ids(used)); !saved) {
        return std::unexpected(std::move(saved.error()));
    }
    // The administrator is both the one acting and the account acted on; the recovery id goes into
    // the details.
    if (auto audited = write_user_audit(store, id, "admin_reset", id, recovery_id); !audited) {
        return std::unexpected(std::move(audited.error()));
    }
    if (auto committed = transaction->commit(); !committed) {
        return std::unexpected(std::move(committed.error()));
    }
    // Runs after the commit, so an error from here doesn't undo the reset, and the id stays spent.
    return require_active_user(store, id);
}

}  // namespace zorv::accounts
