/*
 * Creates, reads, changes and authenticates accounts through SQL on the store's connection. The
 * writing operations share one pattern: check the input, hash any password, then open a
 * transaction that holds both the account change and its audit row, and commit last. An early
 * return on an error therefore comes before the commit. Login times are not stored with the
 * account: login writes an audit row, and the query behind get_user and list_users takes the
 * latest one. Refusals and database failures travel in the same error type.
 */
#include "accounts/users.hpp"

#include <string>

#include "accounts/audit.hpp"
#include "accounts/password.hpp"
#include "text/utf8.hpp"

namespace zorv::accounts {

using store::StoreError;

namespace {

// read_user_row reads these columns by position, so the two must change together. The subquery
// gives NULL for an account that has no login row. Callers append their own WHERE or ORDER BY.
constexpr std::string_view user_select =
    "SELECT u.id,u.username,u.display_name,u.role,u.active,u.created_at,"
    "(SELECT max(at) FROM audit_log a WHERE a.user_id=u.id AND a.action='login') FROM users u";

// A valid hash of a random password nobody knows: an unknown user name is
// verified against it so that it costs as long as a wrong password.
constexpr std::string_view dummy_hash =
    "$argon2id$v=19$m=19456,t=2,p=1$N40YHDKGc5+DucAx/VfkSg$"
    "37IAglsNMpVwsdVtPP3cEHS3ox1cIkv0tIk/EeYDZw0";

constexpr std::string_view wrong_credentials = "اسم المستخدم أو كلمة السر غير صحيحة";
constexpr std::string_view user_not_found = "المستخدم غير موجود";

std::unexpected<StoreError> refuse(std::string_view text) {
    return std::unexpected(StoreError::other(std::string(text)));
}

User read_user_row(const store::Statement& row) {
    User user;
    user.id = row.column_int64(0);
    user.username = row.column_display_text(1);
    user.display_name = row.column_display_text(2);
    user.role = row.column_display_text(3);
    user.active = row.column_int64(4) != 0;
    user.created_at = row.column_display_text(5);
    // last_login is left unset when the account has no recorded login, which keeps that case apart
    // from an empty text.
    if (!row.column_is_null(6)) user.last_login = row.column_display_text(6);
    return user;
}

// Meant for count(*) queries, which give one row even on an empty table; that is why only a failed
// step is handled and not a missing row.
std::expected<std::int64_t, StoreError> count(store::Store& store, std::string_view sql) {
    auto statement = store.db().prepare(sql);
    if (!statement) return std::unexpected(std::move(statement.error()));
    auto row = statement->step();
    if (!row) return std::unexpected(std::move(row.error()));
    return statement->column_int64(0);
}

// Hash, id and role of the account whose name equals the trimmed name.
struct Credentials {
    std::int64_t id;
    std::string display_name;
    std::string pass_hash;
    std::string role;
    bool active;
};

// There are three outcomes: a database error, an empty optional when no name matches, or the
// credentials. Inactive accounts are found too, and login decides what to do with them.
[[nodiscard]] std::expected<std::optional<Credentials>, StoreError> find_by_name(
    store::Store& store, std::string_view username) {
    auto statement = store.db().prepare(
        "SELECT id, display_name, pass_hash, role, active FROM users "
        "WHERE username = ?1 COLLATE NOCASE");
    if (!statement) return std::unexpected(std::move(statement.error()));
    auto row = statement->bind(1, text::trim(username)).step();
    if (!row) return std::unexpected(std::move(row.error()));
    if (!*row) return std::optional<Credentials>{};
    return Credentials{statement->column_int64(0), statement->column_display_text(1),
                       statement->column_text(2), statement->column_text(3),
                       statement->column_int64(4) != 0};
}

// An id without an account is no error to SQLite: the update just changes no rows.
// reset_user_password looks at changes() for that reason, while change_password has already read
// the row. The audit row and the transaction are left to the caller.
[[nodiscard]] std::expected<void, StoreError> set_pass_hash(store::Store& store, std::int64_t id,
                                                            std::string_view hash) {
    auto statement = store.db().prepare("UPDATE users SET pass_hash = ?2 WHERE id = ?1");
    if (!statement) return std::unexpected(std::move(statement.error()));
    return statement->bind(1, id).bind(2, hash).run();
}

// Lists only what differs from the stored account, joined by "; ". A new name together with a stop
// gives "name=Sara; deactivated", and an update that changes nothing gives an empty text.
std::string change_list(const User& stored, const std::string& display_name,
                        const std::string& role, bool active) {
    std::string details;
    const auto add = [&details](std::string_view item) {
        if (!details.empty()) details += "; ";
        details += item;
    };
    if (display_name != stored.display_name) add("name=" + display_name);
    if (role != stored.role) add("role " + stored.role + "→" + role);
    if (active != stored.active) add(active ? "activated" : "deactivated");
    return details;
}

}  // namespace

// SQLite names the broken constraint in its message ("UNIQUE constraint failed"), so the text is
// searched. Other errors pass through unchanged.
StoreError map_user_insert_error(StoreError error) {
    if (error.kind() == StoreError::Kind::Sqlite &&
        error.message().find("UNIQUE") != std::string::npos) {
        return StoreError::other("اسم المستخدم هذا موجود من قبل");
    }
    return error;
}

std::expected<SessionUser, StoreError> create_user(store::Store& store, std::string_view username,
                                                   std::string_view display_name,
                                                   std::string_view password,
                                                   std::string_view role) {
    const std::string name(text::trim(username));
    const std::string shown(text::trim(display_name));
    // The names are tested after trimming, so one made of spaces alone is refused as empty.
    if (name.empty() || shown.empty()) return refuse("أدخل اسم المستخدم والاسم الظاهر");
    if (auto rule = check_password_rule(password); !rule) return std::unexpected(rule.error());
    if (!is_role(role)) return refuse("صلاحية غير معروفة: " + std::string(role));
    // Hashing is slow by design, so it comes after the cheap checks and before the transaction
    // opens, which keeps the transaction short.
    auto hash = hash_password(password);
    if (!hash) return std::unexpected(std::move(hash.error()));

    // The account and its audit row are one unit: no account without its record.
    auto transaction = store::Transaction::begin(store.db());
    if (!transaction) return std::unexpected(std::move(transaction.error()));
    auto insert = store.db().prepare(
        "INSERT INTO users(username, display_name, pass_hash, role) VALUES (?1, ?2, ?3, ?4)");
    if (!insert) return std::unexpected(std::move(insert.error()));
    // A taken name is not looked up beforehand; it shows up here as a failed insert and is turned
    // into its own refusal.
    if (auto ran = insert->bind(1, name).bind(2, shown).bind(3, *hash).bind(4, role).run(); !ran) {
        return std::unexpected(map_user_insert_error(std::move(ran.error())));
    }
    // Must be read before the audit row is written, since a later insert on the same connection
    // can replace this value.
    const std::int64_t id = store.db().last_insert_rowid();
    // The new account is recorded as both the actor and the target, with its role as the details.
    if (auto audited = write_user_audit(store, id, "create", id, role); !audited) {
        return std::unexpected(std::move(audited.error()));
    }
    if (auto committed = transaction->commit(); !committed) {
        return std::unexpected(std::move(committed.error()));
    }
    return SessionUser{id, name, shown, std::string(role)};
}

std::expected<SessionUser, StoreError> create_first_admin(store::Store& store,
                                                          std::string_view username,
                                                          std::string_view display_name,
                                                          std::string_view password) {
    auto users = count_users(store);
    if (!users) return std::unexpected(std::move(users.error()));
    // Every account counts here, stopped ones and other roles included, so stopping accounts does
    // not open this path again.
    if (*users > 0) return refuse("تم إنشاء حساب المدير من قبل — سجّل الدخول");
    return create_user(store, username, display_name, password, role_admin);
}

std::expected<SessionUser, StoreError> login(store::Store& store, std::string_view username,
                                             std::string_view password) {
    auto found = find_by_name(store, username);
    if (!found) return std::unexpected(std::move(found.error()));
    if (!*found) {
        (void)password_matches(dummy_hash, password);
        // The same text as for a wrong password, so the answer does not tell whether the name
        // exists.
        return refuse(wrong_credentials);
    }
    const Credentials& account = **found;
    if (!password_matches(account.pass_hash, password)) return refuse(wrong_credentials);
    // Tested after the password, so only someone who knows the password learns that the account is
    // stopped.
    if (!account.active) return refuse("هذا الحساب متوقف — تواصل مع مدير النظام");

    // A login that cannot be recorded fails. This "login" row is also what user_select later reads
    // as the last login, so the action text must match the one in that query.
    if (auto audited = write_user_audit(store, account.id, "login", account.id, ""); !audited) {
        return std::unexpected(std::move(audited.error()));
    }
    // The name as stored, whatever case was typed.
    auto statement = store.db().prepare("SELECT username FROM users WHERE id = ?1");
    if (!statement) return std::unexpected(std::move(statement.error()));
    auto row = statement->bind(1, account.id).step();
    if (!row) return std::unexpected(std::move(row.error()));
    // The account can only be missing here if it went away after find_by_name, and it is then
    // treated like an unknown name.
    if (!*row) return refuse(wrong_credentials);
    return SessionUser{account.id, statement->column_display_text(0), account.display_name,
                       account.role};
}

std::expected<std::vector<User>, StoreError> list_users(store::Store& store) {
    auto statement = store.db().prepare(
        std::string(user_select) + " ORDER BY u.active DESC, u.role, u.username COLLATE NOCASE");
    if (!statement) return std::unexpected(std::move(statement.error()));
    std::vector<User> users;
    while (true) {
        auto row = statement->step();
        // An error part way drops the rows read so far, so the caller gets the whole list or an
        // error.
        if (!row) return std::unexpected(std::move(row.error()));
        if (!*row) return users;
        users.push_back(read_user_row(*statement));
    }
}

// A missing id is an empty optional, not an error; callers choose their own refusal for it.
std::expected<std::optional<User>, StoreError> get_user(store::Store& store, std::int64_t id) {
    auto statement = store.db().prepare(std::string(user_select) + " WHERE u.id=?");
    if (!statement) return std::unexpected(std::move(statement.error()));
    auto row = statement->bind(1, id).step();
    if (!row) return std::unexpected(std::move(row.error()));
    if (!*row) return std::optional<User>{};
    return std::optional<User>{read_user_row(*statement)};
}

std::expected<std::int64_t, StoreError> count_users(store::Store& store) {
    return count(store, "SELECT count(*) FROM users");
}

std::expected<std::int64_t, StoreError> count_active_admins(store::Store& store) {
    // The role is spelled out in the SQL, so it has to stay equal to role_admin, which update_user
    // compares against.
    return count(store, "SELECT count(*) FROM users WHERE active = 1 AND role = 'admin'");
}

std::expected<User, StoreError> update_user(store::Store& store, std::int64_t actor,
                                            std::int64_t target, const UserUpdate& update) {
    auto found = get_user(store, target);
    if (!found) return std::unexpected(std::move(found.error()));
    if (!*found) return refuse(user_not_found);
    const User& stored = **found;

    // A field left out of the update keeps its stored value, and the rules below judge the
    // resulting role and state, not merely what was sent.
    const std::string role = update.role.value_or(stored.role);
    const bool active = update.active.value_or(stored.active);
    if (!is_role(role)) return refuse("صلاحية غير معروفة: " + role);
    // Sending one's own present role is no change and passes, as does changing one's own display
    // name.
    if (actor == target && (role != stored.role || !active)) {
        return refuse("لا يمكنك تغيير صلاحيتك أو إيقاف حسابك بنفسك — اطلب ذلك من مدير آخر");
    }
    const bool was_active_admin = stored.role == role_admin && stored.active;
    // The count matters only when this update takes away an active administrator. It is taken
    // before the write, so the target is still in it: a count of 1 means nobody would remain,
    // while 2 leaves one.
    if (was_active_admin && (role != role_admin || !active)) {
        auto admins = count_active_admins(store);
        if (!admins) return std::unexpected(std::move(admins.error()));
        if (*admins <= 1) return refuse("هذا آخر مدير فعّال — يجب أن يبقى مدير واحد على الأقل");
    }
    std::string display_name = stored.display_name;
    if (update.display_name) {
        // A display name that was sent must not be blank; one that was not sent skips this test.
        display_name = std::string(text::trim(*update.display_name));
        if (display_name.empty()) return refuse("الاسم الظاهر مطلوب");
    }

    // The change and its audit row are one unit.
    auto transaction = store::Transaction::begin(store.db());
    if (!transaction) return std::unexpected(std::move(transaction.error()));
    auto write = store.db().prepare(
        "UPDATE users SET display_name = ?2, role = ?3, active = ?4 WHERE id = ?1");
    if (!write) return std::unexpected(std::move(write.error()));
    write->bind(1, target).bind(2, display_name).bind(3, role);
    if (auto ran = write->bind(4, std::int64_t{active ? 1 : 0}).run(); !ran) {
        return std::unexpected(std::move(ran.error()));
    }
    // stored still holds the values read before the write, which is what makes the comparison
    // possible. The audit row is written even when the list is empty.
    const std::string details = change_list(stored, display_name, role, active);
    if (auto audited = write_user_audit(store, actor, "update", target, details); !audited) {
        return std::unexpected(std::move(audited.error()));
    }
    if (auto committed = transaction->commit(); !committed) {
        return std::unexpected(std::move(committed.error()));
    }

    // Read after the commit, so an error from here on does not undo the change.
    auto reread = get_user(store, target);
    if (!reread) return std::unexpected(std::move(reread.error()));
    if (!*reread) return refuse(user_not_found);
    return std::move(**reread);
}

std::expected<void, StoreError> change_password(store::Store& store, std::int64_t id,
                                                std::string_view old_password,
                                                std::string_view new_password) {
    auto statement = store.db().prepare("SELECT pass_hash FROM users WHERE id = ?1");
    if (!statement) return std::unexpected(std::move(statement.error()));
    auto row = statement->bind(1, id).step();
    if (!row) return std::unexpected(std::move(row.error()));
    // The id belongs to a user who is logged in, so a missing row is reported as a database error
    // and not as a refusal.
    if (!*row) return std::unexpected(StoreError::sqlite("Query returned no rows"));
    const std::string stored_hash = statement->column_text(0);

    if (!password_matches(stored_hash, old_password)) return refuse("كلمة السر الحالية غير صحيحة");
    if (auto rule = check_password_rule(new_password); !rule) return rule;
    // The old password has just been verified, so comparing the plain texts is enough; two hashes
    // of the same password would differ by their salt.
    if (new_password == old_password) return refuse("كلمة السر الجديدة مطابقة للقديمة");
    auto hash = hash_password(new_password);
    if (!hash) return std::unexpected(std::move(hash.error()));

    auto transaction = store::Transaction::begin(store.db());
    if (!transaction) return std::unexpected(std::move(transaction.error()));
    // The new hash and its audit row are committed together, with the user as both actor and
    // target.
    if (auto set = set_pass_hash(store, id, *hash); !set) return set;
    if (auto audited = write_user_audit(store, id, "change_password", id, ""); !audited) {
        return audited;
    }
    return transaction->commit();
}

std::expected<void, StoreError> reset_user_password(store::Store& store, std::int64_t actor,
                                                    std::int64_t target,
                                                    std::string_view password) {
    // The old password is not asked for, and the target's existence is not checked until the
    // update has run.
    if (auto rule = check_password_rule(password); !rule) return rule;
    auto hash = hash_password(password);
    if (!hash) return std::unexpected(std::move(hash.error()));

    auto transaction = store::Transaction::begin(store.db());
    if (!transaction) return std::unexpected(std::move(transaction.error()));
    if (auto set = set_pass_hash(store, target, *hash); !set) return set;
    // changes() reports the latest write on the connection, so it must be read before the audit
    // row is inserted. Zero means no account has this id, and the return leaves the transaction
    // uncommitted.
    if (store.db().changes() == 0) return refuse(user_not_found);
    if (auto audited = write_user_audit(store, actor, "reset_password", target, ""); !audited) {
        return audited;
    }
    return transaction->commit();
}

// Reads the account afresh, so a role or name changed since login takes effect and a stopped
// account is turned away.
std::expected<SessionUser, StoreError> require_active_user(store::Store& store, std::int64_t id) {
    auto found = get_user(store, id);
    if (!found) return std::unexpected(std::move(found.error()));
    if (!*found || !(*found)->active) {
        return refuse("تم إيقاف هذا الحساب — سجّل الدخول مرة أخرى أو تواصل مع مدير النظام");
    }
    User& user = **found;
    return SessionUser{user.id, std::move(user.username), std::move(user.display_name),
                       std::move(user.role)};
}

}  // namespace zorv::accounts
