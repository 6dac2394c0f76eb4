/*
 * Tests backup, verification and restore against real SQLite files. A backup is copied from the
 * open store and verified before it counts as made; a restore checks its source, replaces the live
 * content and then migrates it. The live database sits in one temporary directory and backups in
 * another, so a test can require the backup side to be empty after a failure. Restore errors also
 * carry a replaced flag, which tells whether the old content is already gone.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "model/project_json.hpp"
#include "store/backup.hpp"
#include "support/file_text.hpp"
#include "support/store_db.hpp"
#include "support/temp_home.hpp"

namespace zorv::store {
namespace {

namespace fs = std::filesystem;

using zorv::testing::raw;
using zorv::testing::read_file_text;
using zorv::testing::scalar;
using zorv::testing::write_file_text;

// ASSERT_TRUE returns only from this helper, so the calling test runs on after a failure. The
// connection closes on return, which leaves a finished file for the test to use.
void make_file(const fs::path& path, std::string_view sql) {
    Db db = raw(path);
    ASSERT_TRUE(db.execute(sql).has_value()) << sql;
}

// No file of SQLite's beside `path`.
bool stands_alone(const fs::path& path) {
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        if (fs::exists(path.string() + suffix)) return false;
    return true;
}

// Has no load_form column, so a restore that ends with one proves that the migration added it.
constexpr std::string_view projects_table =
    "CREATE TABLE projects (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, "
    "client TEXT NOT NULL DEFAULT '', plot_no TEXT NOT NULL DEFAULT '', data TEXT NOT NULL, "
    "created_at INTEGER NOT NULL, updated_at INTEGER NOT NULL);";

// A backup as a version-2 program made it: projects and settings, no accounts.
std::string version_2_backup(std::string_view extra = "") {
    // The extra SQL runs after the tables exist, so a test can add objects that collide with a
    // later migration.
    return std::string(projects_table) +
           "CREATE TABLE app_settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
           "INSERT INTO projects(name, data, created_at, updated_at) VALUES ('old', '{}', 1, 2);" +
           std::string(extra) + "PRAGMA user_version = 2;";
}

class Backup : public ::testing::Test {
  protected:
    // Two projects and one account give the counts 2 and 1 that the backup tests expect.
    void SetUp() override {
        add_project("a");
        add_project("b");
        ASSERT_TRUE(store.db()
                        .execute("INSERT INTO users(username, display_name, pass_hash, role) "
                                 "VALUES ('admin', 'x', 'h', 'admin')")
                        .has_value());
    }

    void add_project(std::string_view name) {
        ASSERT_TRUE(store.db()
                        .execute("INSERT INTO projects(name, data, created_at, updated_at) "
                                 "VALUES ('" +
                                 std::string(name) + "', '{}', 1, 1)")
                        .has_value());
    }

    fs::path live() const { return dir.path() / "zt.db"; }

    zorv::testing::TempDir dir;
    zorv::testing::TempDir out;
    Store store = std::move(Store::open(dir.path() / "zt.db").value());
};

TEST_F(Backup, WritesOneVerifiedFileInRollbackJournalMode) {
    // Neither "new" nor "folders" exists yet; the backup has to create them.
    const auto target = out.path() / "new" / "folders" / "b.db";
    auto info = backup_to(store, target);
    ASSERT_TRUE(info) << info.error().display();
    // The values are schema version, number of projects and number of users.
    EXPECT_EQ(*info, (BackupInfo{4, 2, 1}));
    EXPECT_EQ(verify_backup(target).value(), *info);
    EXPECT_TRUE(stands_alone(target));
    // A single entry in the folder means that the temporary file is gone as well.
    EXPECT_EQ(std::distance(fs::directory_iterator(target.parent_path()), {}), 1);
    // Bytes 18 and 19 of the header: 1 is the rollback journal, 2 would be WAL.
    const std::string header = read_file_text(target).substr(18, 2);
    EXPECT_EQ(header, std::string("\x01\x01", 2));
    Db copy = raw(target, OpenMode::read_only);
    // The comparison runs in SQL because scalar hands back a number, not text.
    EXPECT_EQ(scalar(copy, "SELECT journal_mode = 'delete' FROM pragma_journal_mode"), 1);
}

TEST_F(Backup, NeverOverwritesAnEntry) {
    const auto file = out.path() / "taken.db";
    write_file_text(file, "mine");
    const auto dangling = out.path() / "link.db";
    // The link's target is missing, so an existence check that follows links would call this name
    // free, and writing through it would create nowhere.db.
    fs::create_symlink(out.path() / "nowhere.db", dangling);
    for (const auto& target : {file, dangling}) {
        auto info = backup_to(store, target);
        ASSERT_FALSE(info);
        EXPECT_EQ(info.error().display(), "الملف موجود بالفعل: " + target.string());
    }
    EXPECT_EQ(read_file_text(file), "mine");
    EXPECT_FALSE(fs::exists(out.path() / "nowhere.db"));
}

TEST_F(Backup, RemovesTheFileWhenTheCopyDoesNotVerify) {
    // The copy carries version 7, above the program's own 4, so the copying works and only the
    // verification afterwards refuses it.
    ASSERT_TRUE(store.db().execute("PRAGMA user_version = 7").has_value());
    const auto target = out.path() / "b.db";
    auto info = backup_to(store, target);
    ASSERT_FALSE(info);
    EXPECT_EQ(info.error().display(), "النسخة من إصدار أحدث من البرنامج (7) — حدّث البرنامج أولاً");
    EXPECT_TRUE(fs::is_empty(out.path())) << "neither the file nor its temporary";
}

TEST_F(Backup, RemovesThePartlyWrittenFileWhenTheCopyFails) {
    // The hex text of 200000 random bytes is 400000 characters long, well past the 65536-byte
    // limit set below, so the copy is certain to hit it.
    ASSERT_TRUE(store.db()
                    .execute("INSERT INTO projects(name, data, created_at, updated_at) "
                             "VALUES ('big', hex(randomblob(200000)), 1, 1)")
                    .has_value());
    const auto target = out.path() / "b.db";
    // Files of this process may not grow past 64 KiB while the copy runs.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default this signal kills the process; when it is ignored, the write fails with an error
    // that SQLite can report.
    const auto old_handler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    auto info = backup_to(store, target);
    // Limit and handler are put back before any assertion, since a failing ASSERT would return
    // early and leave later tests restricted.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, old_handler);
    ASSERT_FALSE(info);
    EXPECT_EQ(info.error().kind(), StoreError::Kind::Sqlite) << info.error().display();
    EXPECT_TRUE(fs::is_empty(out.path())) << "neither the file nor its temporary";
}

TEST_F(Backup, RefusesTheLiveDatabaseUnderAnyName) {
    // A hard link shares no path with the original and cannot be resolved like a symlink; only the
    // identity of the file reveals it.
    fs::create_symlink(live(), out.path() / "alias.db");
    fs::create_hard_link(live(), out.path() / "hard.db");
    // The side files are refused by name, whether or not they exist. In WAL mode there is normally
    // no zt.db-journal, and the check after the loop confirms that none was created.
    const fs::path targets[] = {live(),
                                dir.path() / "zt.db-wal",
                                dir.path() / "zt.db-shm",
                                dir.path() / "zt.db-journal",
                                dir.path() / "." / "zt.db",
                                out.path() / "alias.db",
                                out.path() / "hard.db"};
    // Compared after the loop to show that no refused attempt changed a byte of the live file.
    const std::string before = read_file_text(live());
    for (const auto& target : targets) {
        SCOPED_TRACE(target);
        const std::string refusal =
            "هذا ملف قاعدة البيانات التي يعمل عليها البرنامج: " + target.string();
        auto info = backup_to(store, target);
        ASSERT_FALSE(info);
        EXPECT_EQ(info.error().display(), refusal);
        auto restored = restore_from(store, target);
        ASSERT_FALSE(restored);
        EXPECT_EQ(restored.error().error.display(), refusal);
        EXPECT_FALSE(restored.error().replaced);
    }
    EXPECT_FALSE(fs::exists(dir.path() / "zt.db-journal"));
    EXPECT_EQ(read_file_text(live()), before);
    EXPECT_EQ(store.list_projects().value().size(), 2U);
}

// A name is a file name, never an SQLite URI with parameters.
TEST_F(Backup, NamesThatLookLikeUrisArePlainFiles) {
    // The name must be relative, because only a name that begins with "file:" could be taken for a
    // URI. The working directory belongs to the whole process, so it is restored before the first
    // assertion.
    const auto old_dir = fs::current_path();
    fs::current_path(out.path());
    const fs::path relative = "file:b.db?mode=memory&cache=shared";
    auto info = backup_to(store, relative);
    const auto verified = verify_backup(relative);
    fs::current_path(old_dir);
    ASSERT_TRUE(info) << info.error().display();
    EXPECT_TRUE(fs::is_regular_file(out.path() / "file:b.db?mode=memory&cache=shared"));
    EXPECT_EQ(verified.value(), *info);

    // In a URI %41 decodes to "A" and # or ? ends the path, so an unescaped name would have
    // produced "aA b" instead.
    const auto odd = out.path() / "a%41 b#?نسخة.db";
    ASSERT_TRUE(backup_to(store, odd));
    EXPECT_TRUE(fs::is_regular_file(odd));
    EXPECT_FALSE(fs::exists(out.path() / "aA b"));
}

// The part of a name before a NUL byte is never taken for the name.
TEST_F(Backup, NamesWithANulByteAreRefused) {
    // The count of 10 is five bytes for "/b.db", one for the NUL and four for ".txt".
    const fs::path cut(out.path().string() + std::string("/b.db\0.txt", 10));
    auto info = backup_to(store, cut);
    ASSERT_FALSE(info);
    EXPECT_EQ(info.error().display(), "خطأ في قاعدة البيانات: file name contains a NUL character");
    EXPECT_FALSE(fs::exists(out.path() / "b.db"));
    // A valid backup now stands at the shortened name, so a lookup that stopped at the NUL would
    // succeed. The refusals below therefore show that the whole name is considered.
    ASSERT_TRUE(backup_to(store, out.path() / "b.db"));
    EXPECT_EQ(verify_backup(cut).error(), not_a_backup_error());
    EXPECT_EQ(restore_from(store, cut).error().error, not_a_backup_error());
}

TEST_F(Backup, VerifyRefusesWhatIsNoBackupOfThisProgram) {
    const auto at = [&](std::string_view name) { return out.path() / name; };
    write_file_text(at("words.db"), std::string(600, 'x'));
    write_file_text(at("empty.db"), "");
    // No user_version is set, so it stays 0: a projects table alone does not make a backup.
    make_file(at("version0.db"), projects_table);
    make_file(at("no_projects.db"), "CREATE TABLE other (x); PRAGMA user_version = 3;");
    fs::create_directory(at("folder.db"));
    // Opening a pipe for reading normally blocks until a writer appears, so a verification that
    // simply opened it would hang here.
    ASSERT_EQ(mkfifo(at("pipe.db").c_str(), 0600), 0);
    // One above the current version 4, the smallest version that counts as newer.
    make_file(at("newer.db"), std::string(projects_table) + "PRAGMA user_version = 5;");
    // The index is built with two entries, then its stored definition is rewritten to WHERE 0,
    // under which it should hold none. The file still opens as a database, and only an integrity
    // check notices the mismatch.
    make_file(at("corrupt.db"),
              std::string(projects_table) +
                  "CREATE TABLE t (a); CREATE INDEX ti ON t(a); INSERT INTO t VALUES (1), (2);"
                  "PRAGMA user_version = 3; PRAGMA writable_schema = ON;"
                  "UPDATE sqlite_schema SET sql = 'CREATE INDEX ti ON t(a) WHERE 0' "
                  "WHERE name = 'ti';");
    struct Case {
        std::string_view file;
        std::string refusal;
    };
    const std::string not_a_backup = "هذا الملف ليس نسخة احتياطية من ZORV";
    const Case cases[] = {
        {"words.db", not_a_backup},
        {"empty.db", not_a_backup},
        {"version0.db", not_a_backup},
        {"no_projects.db", not_a_backup},
        {"folder.db", not_a_backup},
        {"pipe.db", not_a_backup},
        {"missing.db", not_a_backup},
        {"newer.db", "النسخة من إصدار أحدث من البرنامج (5) — حدّث البرنامج أولاً"},
        {"corrupt.db", "النسخة تالفة: wrong # of entries in index ti"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto info = verify_backup(at(c.file));
        ASSERT_FALSE(info);
        EXPECT_EQ(info.error().display(), c.refusal);
        // Even a refused or missing file must not gain a log or journal from being looked at.
        EXPECT_TRUE(stands_alone(at(c.file)));
    }
    EXPECT_EQ(not_a_backup_error().display(), not_a_backup);
}

TEST_F(Backup, VerifyCountsUsersOnlyWhereTheyExist) {
    // Two version-3 files differ only in having a users table, which shows that the table's
    // presence decides the count, not the version number.
    make_file(out.path() / "v2.db", version_2_backup());
    make_file(out.path() / "v3.db", std::string(projects_table) + "PRAGMA user_version = 3;");
    make_file(out.path() / "v3_users.db",
              std::string(projects_table) +
                  "CREATE TABLE users (id INTEGER PRIMARY KEY); INSERT INTO users VALUES (1), (2);"
                  "PRAGMA user_version = 3;");
    EXPECT_EQ(verify_backup(out.path() / "v2.db").value(), (BackupInfo{2, 1, 0}));
    EXPECT_EQ(verify_backup(out.path() / "v3.db").value(), (BackupInfo{3, 0, 0}));
    EXPECT_EQ(verify_backup(out.path() / "v3_users.db").value(), (BackupInfo{3, 0, 2}));
}

// A file in WAL mode (a copied live database) is read as it stands: nothing
// is created beside it and not a byte changes. One with a log beside it is
// not a self-contained backup.
TEST_F(Backup, ReadsTheFileWithoutTouchingIt) {
    const auto wal_file = out.path() / "wal.db";
    // WAL mode is recorded in the file header and outlasts the connection, while closing the last
    // connection folds the log back in and removes it.
    make_file(wal_file, "PRAGMA journal_mode = WAL;" + version_2_backup());
    ASSERT_TRUE(stands_alone(wal_file));
    const std::string before = read_file_text(wal_file);
    const auto stamp = fs::last_write_time(wal_file);
    EXPECT_EQ(verify_backup(wal_file).value(), (BackupInfo{2, 1, 0}));
    ASSERT_TRUE(restore_from(store, wal_file));
    EXPECT_TRUE(stands_alone(wal_file));
    EXPECT_EQ(read_file_text(wal_file), before);
    EXPECT_EQ(fs::last_write_time(wal_file), stamp);

    // These bytes are no real log, and the same file verified a moment ago, so the mere presence
    // of a -wal file is enough for refusal.
    write_file_text(out.path() / "wal.db-wal", "pending pages");
    EXPECT_EQ(verify_backup(wal_file).error().display(), "هذا الملف ليس نسخة احتياطية من ZORV");
}

TEST_F(Backup, RestoreReplacesTheContentAndMigratesIt) {
    const auto source = out.path() / "v2.db";
    make_file(source, version_2_backup());
    const std::string before = read_file_text(source);
    auto info = restore_from(store, source);
    ASSERT_TRUE(info) << info.error().error.display();
    // The result describes the backup as it was, version 2, although the database has reached
    // version 4 by then.
    EXPECT_EQ(*info, (BackupInfo{2, 1, 0}));
    Db& db = store.db();
    EXPECT_EQ(scalar(db, "PRAGMA user_version"), 4);
    // The account added in SetUp is gone: a restore replaces the content and does not merge it.
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM users"), 0);
    // Its project's load form is not known: it loads the full way.
    EXPECT_EQ(scalar(db, "SELECT load_form FROM projects"), 0);
    // The stored data is "{}", so the expected reply is a default project with its floor data
    // synced, then written out.
    model::Project loaded;
    model::sync_floor_data(loaded);
    EXPECT_EQ(store.load_project_json(1).value(), model::write_project(loaded));
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM audit_log"), 0);
    // Foreign keys and WAL mode must still hold after the content was replaced, even though the
    // source file was not in WAL mode.
    EXPECT_EQ(scalar(db, "PRAGMA foreign_keys"), 1);
    EXPECT_EQ(scalar(db, "SELECT journal_mode = 'wal' FROM pragma_journal_mode"), 1);
    const auto projects = store.list_projects().value();
    ASSERT_EQ(projects.size(), 1U);
    EXPECT_EQ(projects[0].name, "old");
    EXPECT_EQ(read_file_text(source), before);
    EXPECT_TRUE(stands_alone(source));
}

TEST_F(Backup, RestoreThatMeetsBusyThreeTimesChangesNothing) {
    const auto source = out.path() / "b.db";
    ASSERT_TRUE(backup_to(store, source));
    // The backup holds two projects and the live database now three, so the final count tells
    // which content is in place.
    add_project("c");
    Db other = raw(live(), OpenMode::read_write);
    // Takes the write lock at once and keeps it until after the restore has returned, so each
    // attempt meets a busy database.
    ASSERT_TRUE(other.execute("BEGIN IMMEDIATE").has_value());
    const auto start = std::chrono::steady_clock::now();
    auto info = restore_from(store, source);
    const auto waited = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(other.execute("COMMIT").has_value());
    ASSERT_FALSE(info);
    EXPECT_EQ(info.error().error.display(), "فشل الاسترجاع: database is locked");
    EXPECT_FALSE(info.error().replaced);
    // The lower bound shows that the restore waits and tries again instead of giving up at the
    // first busy answer; the upper bound keeps the total under 300 ms per allowed retry.
    EXPECT_GE(waited, std::chrono::milliseconds(200));
    EXPECT_LT(waited, std::chrono::milliseconds(300 * RESTORE_BUSY_RETRIES));
    EXPECT_EQ(store.list_projects().value().size(), 3U);
}

// A migration that fails after the copy leaves the backup's content in
// place, and says so.
TEST_F(Backup, RestoreWhoseMigrationFailsReportsTheReplacedContent) {
    const auto source = out.path() / "v2.db";
    // The index takes the name audit_log, which the migration needs for its own table, so the
    // failure comes only after the content was copied.
    make_file(source, version_2_backup("CREATE INDEX audit_log ON projects(name);"));
    auto info = restore_from(store, source);
    ASSERT_FALSE(info);
    EXPECT_EQ(info.error().error.display(),
              "خطأ في قاعدة البيانات: there is already an index named audit_log");
    // The caller must learn that the old projects are gone: one project is left, the backup's,
    // instead of the two from SetUp.
    EXPECT_TRUE(info.error().replaced);
    EXPECT_EQ(store.list_projects().value().size(), 1U);
}

// A row's load form is in the row: a backup and its restore keep it.
TEST_F(Backup, TheLoadFormTravelsWithTheRow) {
    const std::int64_t id = store.create_project(model::Project::create("x")).value();
    const std::string text = store.load_project_text(id).value();
    const auto target = out.path() / "b.db";
    ASSERT_TRUE(backup_to(store, target));
    {
        // The block closes this connection before the same file is used as the source of the
        // restore.
        Db copy = raw(target, OpenMode::read_only);
        EXPECT_EQ(scalar(copy, "SELECT load_form FROM projects WHERE name = 'x'"),
                  model::PROJECT_TEXT_FORM);
    }
    // With all projects deleted, the row and its load form can only come from the backup, under
    // the same id as before.
    ASSERT_TRUE(store.db().execute("DELETE FROM projects"));
    ASSERT_TRUE(restore_from(store, target));
    EXPECT_EQ(scalar(store.db(), "SELECT load_form FROM projects WHERE name = 'x'"),
              model::PROJECT_TEXT_FORM);
    EXPECT_EQ(store.load_project_json(id).value(), text);
}

TEST_F(Backup, RestoreOfADamagedFileLeavesTheDatabaseAlone) {
    const auto source = out.path() / "words.db";
    // Refused at verification, before anything is copied, so replaced is false and both projects
    // remain.
    write_file_text(source, std::string(600, 'x'));
    auto info = restore_from(store, source);
    ASSERT_FALSE(info);
    EXPECT_EQ(info.error().error.display(), "هذا الملف ليس نسخة احتياطية من ZORV");
    EXPECT_FALSE(info.error().replaced);
    EXPECT_EQ(store.list_projects().value().size(), 2U);
}

}  // namespace
}  // namespace zorv::store
