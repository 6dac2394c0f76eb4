/*
 * Carries out the backup commands: making, listing and restoring copies of the database, and
 * reading or changing the settings of the automatic ones. A handler reads its arguments, checks
 * who is calling, and does its database work in a callback that receives the store, so the steps
 * of one backup or restore run under one hold of the database. Handlers that need a file dialog
 * show it before taking the database. Restoring is the longest path: the source is verified, a
 * safety copy is written, the content is replaced, and the login session ends if the replacement
 * took place.
 */
#include "app/backup_commands.hpp"

#include <filesystem>
#include <system_error>

#include "accounts/audit.hpp"
#include "app/checks.hpp"
#include "app/reply.hpp"
#include "app/store_calls.hpp"
#include "platform/folders.hpp"
#include "store/backup.hpp"
#include "store/backup_folder.hpp"
#include "store/backup_names.hpp"
#include "store/backup_paths.hpp"
#include "store/backup_settings.hpp"

namespace zorv::app {
namespace {

namespace fs = std::filesystem;

// Shared by the save dialog of backup_to_file and the open dialog of restore_backup, so both offer
// the same kind of file.
const Host::FileFilter backup_filter{"نسخة ZORV الاحتياطية (*.db)", {"db"}};

// Documents/ZORV/Backups; nothing is made on disk.
[[nodiscard]] std::expected<fs::path, std::string> backups_dir() {
    auto documents = platform::documents_dir();
    if (!documents) return std::unexpected(documents.error());
    return *documents / "ZORV" / "Backups";
}

// Uses the same display text as the audit rows, so the path a user is shown matches the one in the
// log.
[[nodiscard]] Reply reply_path(const fs::path& path) {
    return reply_text(store::path_display_text(path));
}

// A failure to write the row does not undo the backup it records.
void audit_backup(store::Store& s, std::int64_t admin_id, const fs::path& path) {
    (void)accounts::write_audit(s, admin_id, "backup", "database", "",
                                store::path_display_text(path));
}

// The callback returns the backup's info, not its location, so `path` is declared outside and
// filled in while the callback runs. Names are picked with unique_backup_path, so a second call
// with the same stamp does not aim at the first one's file.
[[nodiscard]] Reply create_backup(AppState& state, const Args& args) {
    ZORV_TRY(stamp, args.text("stamp"));
    ZORV_TRY(admin, require_admin(state));
    ZORV_TRY(folder, backups_dir());
    // The stamp becomes part of a file name, so it is checked before any path is built from it.
    ZORV_TRY(valid, store::check_stamp(*stamp));
    fs::path path;
    ZORV_TRY(written, with_store(state, [&](store::Store& s) {
                 store::remove_backup_leftovers(*folder);
                 path = store::unique_backup_path(*folder, store::manual_backup_base(*stamp));
                 auto info = store::backup_to(s, path);
                 // Written after the copy is complete, so the row is in the live database but not
                 // in the backup it describes. A failed copy leaves no row.
                 if (info) audit_backup(s, admin->id, path);
                 return info;
             }));
    return reply_path(path);
}

// Whatever the user had at the chosen name stays until a verified copy
// replaces it.
[[nodiscard]] std::expected<void, std::string> replace_with_backup(store::Store& s,
                                                                   std::int64_t admin_id,
                                                                   const fs::path& target) {
    if (auto info = store::backup_to(s, target, store::ExistingTarget::replace); !info)
        return std::unexpected(info.error().display());
    audit_backup(s, admin_id, target);
    return {};
}

// The stamp only feeds the name the dialog suggests; the user may choose another name or folder.
// Cancelling the dialog is not an error and answers null. The dialog comes before `state.db.with`,
// so the database is not held while the user decides.
[[nodiscard]] Reply backup_to_file(AppState& state, Host& host, const Args& args) {
    ZORV_TRY(stamp, args.text("stamp"));
    ZORV_TRY(admin, require_admin(state));
    ZORV_TRY(valid, store::check_stamp(*stamp));
    const auto chosen =
        host.file_dialog({Host::DialogKind::save, "حفظ نسخة احتياطية", backup_filter,
                          store::manual_backup_base(*stamp) + ".db"});
    if (!chosen) return null_reply();
    ZORV_TRY(written, state.db.with([&](store::Store& s) {
        return replace_with_backup(s, admin->id, *chosen);
    }));
    return reply_path(*chosen);
}

// The day's automatic backup, when it is on, the database holds a project
// and the folder has none of that day yet; then the older ones are pruned.
[[nodiscard]] std::expected<std::optional<fs::path>, std::string> make_auto_backup(
    store::Store& s, const fs::path& folder, std::string_view day) {
    // The conditions are tried before the folder is touched: with the setting off or no project
    // stored, nothing is removed or written.
    auto settings = store::read_backup_settings(s);
    if (!settings) return std::unexpected(settings.error().display());
    if (!settings->enabled) return std::nullopt;
    auto projects = s.list_projects();
    if (!projects) return std::unexpected(projects.error().display());
    if (projects->empty()) return std::nullopt;
    // Leftovers go first, so the check for the day's backup and the choice of a name both see the
    // folder without them.
    store::remove_backup_leftovers(folder);
    const auto base = store::auto_backup_base(day);
    if (store::has_auto_backup_for_day(folder, base)) return std::nullopt;
    const auto path = store::unique_backup_path(folder, base);
    if (auto info = store::backup_to(s, path); !info)
        return std::unexpected(info.error().display());
    // Runs only after the new backup succeeded, so a failed copy never costs an older one. The new
    // path is passed along with the number to keep. A pruning error becomes the command's error,
    // although the new file is already written.
    if (auto pruned = store::prune_auto_backups(folder, settings->keep, path); !pruned)
        return std::unexpected(std::move(pruned.error()));
    return path;
}

// Asks for a current user rather than an admin, unlike the other commands here, and writes no
// audit row. `made` has two layers: the outer one holds an error, the inner one is empty when no
// backup was due, which answers null.
[[nodiscard]] Reply auto_backup(AppState& state, const Args& args) {
    ZORV_TRY(day, args.text("day"));
    ZORV_TRY(user, current_user(state));
    ZORV_TRY(valid, store::check_stamp(*day));
    ZORV_TRY(folder, backups_dir());
    ZORV_TRY(made,
             state.db.with([&](store::Store& s) { return make_auto_backup(s, *folder, *day); }));
    if (!*made) return null_reply();
    return reply_path(**made);
}

[[nodiscard]] Reply list_backups(AppState& state) {
    ZORV_TRY(admin, require_admin(state));
    ZORV_TRY(folder, backups_dir());
    // Read from the folder alone; the database is not consulted, and entries keep the order in
    // which they are returned.
    const auto entries = store::list_backup_entries(*folder);
    return reply_json([&](json::Writer& w) {
        w.begin_array();
        for (const auto& entry : entries)
            store::write_backup_entry(w, entry);
        w.end_array();
    });
}

// Keeps the error apart from the question of whether the content changed, because a restore can
// fail after the replacement. The caller needs both: one for its answer, the other to decide about
// the session.
struct RestoreOutcome {
    std::expected<store::BackupInfo, std::string> result;
    bool replaced = false;  // the database already holds the backup's content
};

// Under the database lock: the safety copy, its audit row, then the restore.
RestoreOutcome restore_with_safety_copy(store::Store& s, std::int64_t admin_id,
                                        const fs::path& source, const fs::path& safety) {
    // For failures before the restore starts: `replaced` keeps its default of false, so the
    // session survives.
    const auto failed = [](const store::StoreError& error) {
        return RestoreOutcome{std::unexpected(error.display())};
    };
    // Comes before every step that writes or deletes, so a refused source leaves the folder and
    // the audit log as they were.
    if (auto refused = store::refuse_live_database(s, source); !refused)
        return failed(refused.error());
    store::remove_backup_leftovers(safety.parent_path());
    // Without a finished safety copy the restore is not attempted.
    if (auto copy = store::backup_to(s, safety); !copy) return failed(copy.error());
    // The row outlasts only a restore that fails: a restored database brings
    // its own audit log.
    (void)accounts::write_audit(s, admin_id, "restore", "database",
                                store::path_display_text(source),
                                "safety copy: " + store::path_display_text(safety));
    auto restored = store::restore_from(s, source);
    // The flag is passed on as reported, since an error here does not tell by itself whether the
    // old content is still in place.
    if (!restored)
        return {std::unexpected(restored.error().error.display()), restored.error().replaced};
    return {*restored, true};
}

[[nodiscard]] Reply restore_backup(AppState& state, Host& host, const Args& args) {
    ZORV_TRY(file, args.text_or_null("file"));
    ZORV_TRY(stamp, args.text("stamp"));
    ZORV_TRY(admin, require_admin(state));
    ZORV_TRY(folder, backups_dir());
    fs::path source;
    // A given name is looked up in the backup folder; a missing or null `file` opens the dialog
    // instead, where any location can be chosen. The name is checked before it is joined to the
    // folder.
    if (*file) {
        ZORV_TRY(valid_name, store::check_backup_file_name(**file));
        source = store::backup_file_path(*folder, **file);
    } else {
        auto chosen = host.file_dialog(
            {Host::DialogKind::open, "اختر ملف النسخة الاحتياطية", backup_filter, ""});
        if (!chosen) return null_reply();
        source = std::move(*chosen);
    }
    // A source that does not verify ends the command here, before a safety copy is made or the
    // database is taken.
    ZORV_TRY(verified, as_text(store::verify_backup(source)));
    ZORV_TRY(valid_stamp, store::check_stamp(*stamp));
    const auto safety =
        store::unique_backup_path(*folder, store::before_restore_backup_base(*stamp));
    ZORV_TRY(outcome, state.db.with([&](store::Store& s) {
        return restore_with_safety_copy(s, admin->id, source, safety);
    }));
    // Once the content is the backup's, so are the accounts: whoever was
    // logged in logs in again, even when a later step failed.
    if (outcome->replaced) {
        // Must stay ahead of the line that unwraps `result`: that line returns on an error, and a
        // restore that failed after replacing the content would then leave the old session active.
        ZORV_TRY(ended, state.session.with([](auto& session) { session.reset(); }));
    }
    ZORV_TRY(info, std::move(outcome->result));
    return reply_json([&](json::Writer& w) {
        w.begin_object();
        w.key("safety_copy");
        w.string(store::path_display_text(safety));
        w.key("projects");
        w.integer(info->projects);
        w.key("users");
        w.integer(info->users);
        w.end_object();
    });
}

[[nodiscard]] Reply backup_settings(AppState& state) {
    ZORV_TRY(admin, require_admin(state));
    ZORV_TRY(settings,
             with_store(state, [](store::Store& s) { return store::read_backup_settings(s); }));
    ZORV_TRY(folder, backups_dir());
    return reply_json([&](json::Writer& w) {
        store::write_backup_settings_json(w, *settings, store::path_display_text(*folder));
    });
}

// `count` already turns away text, fractions and negative numbers; the range check then refuses 0
// and 366 while 1 and 365 pass. It applies even when `auto` is false, since both values are stored
// together.
[[nodiscard]] Reply save_backup_settings(AppState& state, const Args& args) {
    ZORV_TRY(enabled, args.yes_no("auto"));
    ZORV_TRY(keep, args.count("keep"));
    ZORV_TRY(admin, require_admin(state));
    if (*keep < 1 || *keep > 365)
        return std::unexpected(std::string("عدد النسخ التلقائية من 1 إلى 365"));
    ZORV_TRY(saved, with_store(state, [&](store::Store& s) {
                 return store::write_backup_settings(s, {*enabled, *keep});
             }));
    return null_reply();
}

[[nodiscard]] Reply open_backup_dir(AppState& state, Host& host) {
    ZORV_TRY(admin, require_admin(state));
    ZORV_TRY(folder, backups_dir());
    std::error_code error;
    // backups_dir only computes the path, so the folder may not exist before the first backup. One
    // that already exists is not an error.
    fs::create_directories(*folder, error);
    if (error) return std::unexpected(error.message());
    ZORV_TRY(opened, host.open_path(*folder));
    return null_reply();
}

}  // namespace

// Does nothing when the documents folder cannot be found; the caller is not told.
void remove_backup_leftovers() {
    if (auto folder = backups_dir()) store::remove_backup_leftovers(*folder);
}

// The handlers hold `state` and `host` by reference, so both must outlive the dispatcher's use of
// them.
void register_backup_commands(Dispatcher& dispatcher, AppState& state) {
    Host& host = dispatcher.host();
    dispatcher.add("create_backup",
                   [&state](const Args& args) { return create_backup(state, args); });
    dispatcher.add("backup_to_file",
                   [&state, &host](const Args& args) { return backup_to_file(state, host, args); });
    dispatcher.add("auto_backup", [&state](const Args& args) { return auto_backup(state, args); });
    dispatcher.add("list_backups", [&state](const Args&) { return list_backups(state); });
    dispatcher.add("restore_backup",
                   [&state, &host](const Args& args) { return restore_backup(state, host, args); });
    dispatcher.add("backup_settings", [&state](const Args&) { return backup_settings(state); });
    dispatcher.add("save_backup_settings",
                   [&state](const Args& args) { return save_backup_settings(state, args); });
    dispatcher.add("open_backup_dir",
                   [&state, &host](const Args&) { return open_backup_dir(state, host); });
}

}  // namespace zorv::app
