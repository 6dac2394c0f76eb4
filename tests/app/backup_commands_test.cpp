/*
 * Runs the backup and restore commands as the page would, through the fixture's call and answer,
 * and checks the reply text, the file names left in the backup folder, the live database's rows
 * and what the host recorded. The tests start logged in as the admin, with four accounts and no
 * project. A command that asks for a file takes the next path queued in host.dialog_answers, and
 * an empty queue counts as a cancelled dialog, answered with "null". Stamps and days come from the
 * arguments, so file names are known beforehand. A restore that replaces the content ends the
 * session, so tests that go on with admin commands must log in again.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "app/commands_fixture.hpp"
#include "store/backup.hpp"
#include "support/file_text.hpp"

namespace zorv::app {
namespace {

namespace fs = std::filesystem;
using zorv::testing::read_file_text;

// A failed command's reply is its message behind "ERR: ", so these are compared with the whole
// reply.
constexpr const char* login_first = "ERR: يجب تسجيل الدخول أولاً";
constexpr const char* admins_only = "ERR: هذه الصلاحية للمدير فقط";
constexpr const char* not_a_backup = "ERR: هذا الملف ليس نسخة احتياطية من ZORV";

// A path as the JSON string a command answers. Nothing is escaped, so it matches only for paths
// without quotation marks, backslashes or control characters.
std::string quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

// A backup as a version-2 program made it: one project, no accounts;
// `extra` SQL runs before the version is set.
void make_version_2_backup(const fs::path& path, std::string_view extra = "") {
    // A failed ASSERT here returns from this helper alone; the calling test runs on and fails
    // later for want of the file.
    auto db = store::Db::open(path.string(), store::OpenMode::create);
    ASSERT_TRUE(db);
    // There is no users table, which is why restoring this file reports "users":0. `extra` comes
    // after the tables, so its SQL can refer to projects.
    ASSERT_TRUE(db->execute(
        "CREATE TABLE projects (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, "
        "client TEXT NOT NULL DEFAULT '', plot_no TEXT NOT NULL DEFAULT '', data TEXT NOT NULL, "
        "created_at INTEGER NOT NULL, updated_at INTEGER NOT NULL);"
        "CREATE TABLE app_settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
        "INSERT INTO projects(name, data, created_at, updated_at) VALUES ('old', '{}', 1, 2);" +
        std::string(extra) + "PRAGMA user_version = 2;"));
}

// The folder's contents are the main evidence in these tests: names() is compared whole, so a
// stray temporary file or an unexpected safety copy fails a test as surely as a missing backup.
class BackupCommands : public testing::CommandsTest {
  protected:
    // Only names the folder. It does not exist until a command or the test makes it, and some
    // tests check that nothing has.
    fs::path folder() const { return home.path() / "Documents" / "ZORV" / "Backups"; }

    // Every entry of the folder, hidden ones such as ".ZORV_auto_2024-05-01.db.tmp" included. A
    // folder that does not exist sets `error` and gives an empty list, so "no backup made" and "no
    // folder" look alike here; tests that care about the difference ask fs::exists.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        std::error_code error;
        for (fs::directory_iterator it(folder(), error), end; !error && it != end; ++it)
            found.push_back(it->path().filename().string());
        // Directory order is unspecified, so the names are sorted by their bytes. Capitals come
        // before small letters: "ZORV_auto_2024-05-02.db" stands before "auto_notes.txt", and
        // expected lists must be written in that order.
        std::sort(found.begin(), found.end());
        return found;
    }

    void add_project() { ASSERT_TRUE(call("new_project", R"({"name":"فيلا"})")); }

    // Runs SQL on the live database behind the commands' back.
    void live_sql(const std::string& sql) {
        // Two things can go wrong: `ran` is empty when the store could not be used at all, and
        // holds false when the SQL failed. Both must be checked.
        const auto ran = application->state().db.with(
            [&](store::Store& s) { return s.db().execute(sql).has_value(); });
        ASSERT_TRUE(ran && *ran) << sql;
    }

    std::int64_t live_count(const std::string& sql) {
        const auto count = application->state().db.with([&](store::Store& s) -> std::int64_t {
            auto statement = s.db().prepare(sql);
            // A step that fails is treated like one that finds no row.
            if (!statement || !statement->step().value_or(false)) return -1;
            return statement->column_int64(0);
        });
        return count.value_or(-1);
    }

    // The live database's main file. SQLite keeps its write-ahead log beside it, under the same
    // name with "-wal" added.
    fs::path live() const { return home.path() / ".local/share/app.zorv.desktop/zt.db"; }
};

// Every backup command's check comes first; auto_backup wants any user.
TEST_F(BackupCommands, ChecksComeFirst) {
    struct Case {
        const char* name;
        const char* args;
        bool admin_only;
    };
    // The arguments are well formed, so that a refusal comes from the login check and not from
    // them. "x.db" does not exist: a restore that looked for its file first would answer with
    // not_a_backup instead.
    const Case cases[] = {
        {"create_backup", R"({"stamp":"2024-05-01_0930"})", true},
        {"backup_to_file", R"({"stamp":"2024-05-01_0930"})", true},
        {"list_backups", "{}", true},
        {"restore_backup", R"({"file":"x.db","stamp":"2024-05-01_0930"})", true},
        {"backup_settings", "{}", true},
        {"save_backup_settings", R"({"auto":true,"keep":7})", true},
        {"open_backup_dir", "{}", true},
        {"auto_backup", R"({"day":"2024-05-01"})", false},
    };
    // Made while the admin is still logged in. Without a project auto_backup answers null and
    // writes nothing, and the engineer's backup below would prove nothing.
    add_project();
    login_as("eng");
    for (const auto& c : cases) {
        if (c.admin_only) {
            EXPECT_EQ(answer(c.name, c.args), admins_only) << c.name;
        }
    }
    EXPECT_TRUE(call("auto_backup", R"({"day":"2024-05-01"})")) << "an engineer's login";
    ASSERT_TRUE(call("logout"));
    for (const auto& c : cases)
        EXPECT_EQ(answer(c.name, c.args), login_first) << c.name;
    // A refused command must not have got as far as its side effects: backup_to_file asked for no
    // path and open_backup_dir opened nothing. The one file in the folder is the engineer's
    // automatic backup.
    EXPECT_TRUE(host.dialogs_shown.empty());
    EXPECT_TRUE(host.opened.empty());
    EXPECT_EQ(names(), std::vector<std::string>{"ZORV_auto_2024-05-01.db"});
}

// A second backup with the same stamp gets "_2" before the extension and leaves the first in
// place.
TEST_F(BackupCommands, CreateBackupTwiceInOneMinute) {
    const auto first = folder() / "ZORV_2024-05-01_0930.db";
    const auto second = folder() / "ZORV_2024-05-01_0930_2.db";
    EXPECT_EQ(answer("create_backup", R"({"stamp":"2024-05-01_0930"})"), quoted(first));
    EXPECT_EQ(answer("create_backup", R"({"stamp":"2024-05-01_0930"})"), quoted(second));
    for (const auto& file : {first, second}) {
        // The three numbers are the schema version, the projects and the accounts: version 4, no
        // project yet, four users.
        EXPECT_EQ(store::verify_backup(file).value(), (store::BackupInfo{4, 0, 4}));
        // Bytes 18 and 19 of an SQLite file tell its journal mode: 1 for a rollback journal, 2 for
        // a write-ahead log. The live database uses a log, so a plain copy would carry 2 and look
        // for a "-wal" file beside it; the backup must stand on its own.
        EXPECT_EQ(read_file_text(file).substr(18, 2), std::string("\x01\x01", 2))
            << "rollback journal";
        EXPECT_FALSE(fs::exists(file.string() + "-wal"));
    }
    // The details hold the full path, so only the second backup's row matches and the count is 1,
    // not 2. User 1 is the admin logged in from the start.
    EXPECT_EQ(live_count("SELECT count(*) FROM audit_log WHERE action = 'backup' AND "
                         "entity = 'database' AND entity_id = '' AND user_id = 1 AND details = '" +
                         second.string() + "'"),
              1);
    // The stamp becomes part of a file name, so an empty one, one with path parts and one with a
    // space and a colon are refused. The count afterwards shows that none of them left a file.
    for (const char* bad :
         {R"({"stamp":""})", R"({"stamp":"../x"})", R"({"stamp":"2024-05-01 09:30"})"})
        EXPECT_EQ(answer("create_backup", bad), "ERR: وقت غير صحيح") << bad;
    EXPECT_EQ(names().size(), 2U);
}

// Each reason to do nothing answers null, not an error: no project, switched off, or the day's
// file already there. The reasons are lifted one after another, so each null can be put down to
// one of them.
TEST_F(BackupCommands, AutoBackupOncePerDayAndOnlyWhenThereIsSomething) {
    const std::string day = R"({"day":"2024-05-01"})";
    EXPECT_EQ(answer("auto_backup", day), "null") << "no project yet";
    // With nothing to back up, not even the folder is made.
    EXPECT_FALSE(fs::exists(folder()));
    add_project();
    ASSERT_EQ(answer("save_backup_settings", R"({"auto":false,"keep":3})"), "null");
    EXPECT_EQ(answer("auto_backup", day), "null") << "switched off";
    ASSERT_EQ(answer("save_backup_settings", R"({"auto":true,"keep":3})"), "null");
    EXPECT_EQ(answer("auto_backup", day), quoted(folder() / "ZORV_auto_2024-05-01.db"));
    EXPECT_EQ(answer("auto_backup", day), "null");
    EXPECT_EQ(answer("auto_backup", R"({"day":"2024/05/01"})"), "ERR: وقت غير صحيح");
    EXPECT_EQ(names(), std::vector<std::string>{"ZORV_auto_2024-05-01.db"});
    // Automatic backups leave no audit row, unlike those of create_backup.
    EXPECT_EQ(live_count("SELECT count(*) FROM audit_log WHERE action = 'backup'"), 0);
}

// With a keep of 3, the fourth day pushes out 05-01 and the fifth pushes out 05-02, leaving 03, 04
// and 05. The manual backup is made before them all, yet it is neither counted nor deleted.
TEST_F(BackupCommands, AutoBackupKeepsTheNewestThree) {
    add_project();
    ASSERT_EQ(answer("save_backup_settings", R"({"auto":true,"keep":3})"), "null");
    ASSERT_TRUE(call("create_backup", R"({"stamp":"2024-05-01_0930"})"));
    for (const char* day : {"01", "02", "03", "04", "05"})
        ASSERT_TRUE(call("auto_backup", std::string(R"({"day":"2024-05-)") + day + "\"}"));
    EXPECT_EQ(names(),
              (std::vector<std::string>{"ZORV_2024-05-01_0930.db", "ZORV_auto_2024-05-03.db",
                                        "ZORV_auto_2024-05-04.db", "ZORV_auto_2024-05-05.db"}));
}

// A keep of 0 (only a hand-edited database has one) still keeps the backup
// just made, and nothing but an automatic backup's .db file is pruned.
TEST_F(BackupCommands, PruningNeverDeletesTheNewBackupOrOtherFiles) {
    add_project();
    // Written straight to the table because save_backup_settings refuses 0.
    live_sql("INSERT INTO app_settings VALUES ('backup.keep', '0')");
    fs::create_directories(folder());
    std::ofstream(folder() / "auto_notes.txt") << "mine";
    ASSERT_TRUE(call("auto_backup", R"({"day":"2024-05-01"})"));
    // Making the second day's backup removes the first day's, as a keep of 0 asks, but stops short
    // of the file just written.
    const auto newest = folder() / "ZORV_auto_2024-05-02.db";
    EXPECT_EQ(answer("auto_backup", R"({"day":"2024-05-02"})"), quoted(newest));
    EXPECT_EQ(names(), (std::vector<std::string>{"ZORV_auto_2024-05-02.db", "auto_notes.txt"}));
    EXPECT_TRUE(store::verify_backup(newest));
    // The stored 0 is reported as it is, not raised to the one backup that pruning leaves.
    EXPECT_EQ(answer("backup_settings"),
              R"({"auto":true,"keep":0,"dir":")" + folder().string() + "\"}");
}

// What a backup killed halfway leaves (its temporary file, half-written,
// with SQLite's journal beside it; a journal whose database is gone) is
// never a backup: not listed, not the day's automatic backup, not counted
// when pruning, and cleared before the next backup.
TEST_F(BackupCommands, LeftoversOfInterruptedBackupsCountForNothing) {
    add_project();
    ASSERT_EQ(answer("save_backup_settings", R"({"auto":true,"keep":2})"), "null");
    ASSERT_TRUE(call("auto_backup", R"({"day":"2024-04-30"})"));
    fs::create_directories(folder());
    // A backup's temporary file is its final name with a dot before and ".tmp" after, a number
    // perhaps following. The list covers automatic, manual and safety copies, and a journal
    // without its database.
    const std::vector<std::string> leftovers = {
        ".ZORV_auto_2024-05-01.db.tmp",    ".ZORV_auto_2024-05-01.db.tmp-journal",
        ".ZORV_2024-05-01_0930.db.tmp2",   ".ZORV_before-restore_2024-05-01_0930.db.tmp",
        "ZORV_auto_2024-04-29.db-journal",
    };
    for (const auto& name : leftovers)
        std::ofstream(folder() / name) << std::string(600, 'x');
    // The single good backup comes first and no temporary name shows up, though five leftovers lie
    // in the same folder.
    EXPECT_TRUE(answer("list_backups").starts_with(R"([{"file":"ZORV_auto_2024-04-30.db",)"));
    EXPECT_EQ(answer("list_backups").find("tmp"), std::string::npos);

    EXPECT_EQ(answer("auto_backup", R"({"day":"2024-05-01"})"),
              quoted(folder() / "ZORV_auto_2024-05-01.db"));
    // The leftover for 05-01 did not pass for that day's backup, and all five leftovers are gone.
    // With a keep of 2 both finished backups stay.
    EXPECT_EQ(names(),
              (std::vector<std::string>{"ZORV_auto_2024-04-30.db", "ZORV_auto_2024-05-01.db"}));
    for (const auto& name : names())
        EXPECT_TRUE(store::verify_backup(folder() / name)) << name;

    // Pruning counts only final names: a leftover of the next day is no
    // automatic backup that could push out a good one.
    std::ofstream(folder() / ".ZORV_auto_2024-05-02.db.tmp") << "x";
    EXPECT_EQ(answer("auto_backup", R"({"day":"2024-05-02"})"),
              quoted(folder() / "ZORV_auto_2024-05-02.db"));
    // Three finished backups against a keep of 2: 04-30 goes. Had the leftover been counted as
    // well, 05-01 would have gone too.
    EXPECT_EQ(names(),
              (std::vector<std::string>{"ZORV_auto_2024-05-01.db", "ZORV_auto_2024-05-02.db"}));

    // The leftovers are put back before each kind of backup, since the one before has cleared
    // them. The manual backup joins the two automatic ones, which makes 3; the safety copy that
    // the restore takes makes 4. A leftover that survived would raise either count.
    for (const auto& name : leftovers)
        std::ofstream(folder() / name) << std::string(600, 'x');
    EXPECT_EQ(answer("create_backup", R"({"stamp":"2024-05-01_0930"})"),
              quoted(folder() / "ZORV_2024-05-01_0930.db"));
    EXPECT_EQ(names().size(), 3U);
    for (const auto& name : leftovers)
        std::ofstream(folder() / name) << std::string(600, 'x');
    EXPECT_TRUE(
        answer("restore_backup", R"({"file":"ZORV_2024-05-01_0930.db","stamp":"2024-05-01_0930"})")
            .ends_with(R"("projects":1,"users":4})"));
    EXPECT_EQ(names().size(), 4U);
}

// Opening the database clears what a backup killed before it left behind.
TEST_F(BackupCommands, OpeningTheDatabaseClearsLeftovers) {
    fs::create_directories(folder());
    std::ofstream(folder() / ".ZORV_auto_2024-05-01.db.tmp") << "x";
    std::ofstream(folder() / "ZORV_auto_2024-05-01.db-journal") << "x";
    // One byte is no database, yet this file stays: what gets cleared is told by its name and not
    // by its content.
    std::ofstream(folder() / "ZORV_2024-05-01_0930.db") << "x";
    // A second application is set up over the same home, while the fixture's own is still open.
    auto reopened = Application::setup(host, {});
    ASSERT_TRUE(reopened);
    EXPECT_EQ(names(), std::vector<std::string>{"ZORV_2024-05-01_0930.db"});
}

// A named pipe chosen as the backup to restore is refused at once instead
// of holding the program in open() for ever.
TEST_F(BackupCommands, RestoreRefusesANamedPipeWithoutWaiting) {
    // Both ways to a file are tried, the dialog and a name in the folder, since each leads to its
    // own path.
    const auto pipe = home.path() / "pipe.db";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    host.dialog_answers.push_back(pipe);
    EXPECT_EQ(answer("restore_backup", R"({"stamp":"2024-05-01_0930"})"), not_a_backup);
    fs::create_directories(folder());
    ASSERT_EQ(mkfifo((folder() / "pipe.db").c_str(), 0600), 0);
    EXPECT_EQ(answer("restore_backup", R"({"file":"pipe.db","stamp":"2024-05-01_0930"})"),
              not_a_backup);
    // The file is checked before the safety copy is made, so a refused restore leaves the folder
    // as it was.
    EXPECT_EQ(names(), std::vector<std::string>{"pipe.db"}) << "no safety copy";
}

TEST_F(BackupCommands, ListsTheFolderNewestFirst) {
    EXPECT_EQ(answer("list_backups"), "[]");
    ASSERT_TRUE(call("create_backup", R"({"stamp":"2024-05-01_0930"})"));
    std::ofstream(folder() / "x.txt") << "x";
    // An extension in capitals is listed as well, while "x.txt" is not. A name that is neither
    // automatic nor a safety copy counts as "manual".
    std::ofstream(folder() / "X.DB") << "x";
    // Both files were written within moments of each other, so the order would depend on the
    // clock's resolution; an hour's difference settles it.
    fs::last_write_time(folder() / "X.DB",
                        fs::file_time_type::clock::now() - std::chrono::hours(1));
    const auto size = fs::file_size(folder() / "ZORV_2024-05-01_0930.db");
    const std::string list = answer("list_backups");
    EXPECT_TRUE(list.starts_with(R"([{"file":"ZORV_2024-05-01_0930.db","size":)" +
                                 std::to_string(size) + R"(,"modified":)"))
        << list;
    EXPECT_NE(list.find(R"(,"kind":"manual"},{"file":"X.DB","size":1,"modified":)"),
              std::string::npos)
        << list;
    EXPECT_TRUE(list.ends_with(R"(,"kind":"manual"}])")) << list;
}

TEST_F(BackupCommands, RestoreRefusesNamesOutsideTheFolder) {
    const std::string names_refused[] = {R"("..\\x.db")", R"("a/x.db")", R"("C:x.db")",
                                         R"("x.db.bak")", R"("")",       R"("x\u0000.db")",
                                         R"("..")"};
    for (const auto& name : names_refused)
        EXPECT_EQ(answer("restore_backup", R"({"file":)" + name + R"(,"stamp":"2024-05-01_0930"})"),
                  "ERR: اسم ملف غير صحيح")
            << name;
    // Any letter case of .db is taken, and looked for in the folder.
    EXPECT_EQ(answer("restore_backup", R"({"file":"X.DB","stamp":"2024-05-01_0930"})"),
              not_a_backup);
    // Even the accepted name made no folder and no safety copy, and a name given in the arguments
    // never led to a dialog.
    EXPECT_TRUE(names().empty());
    EXPECT_TRUE(host.dialogs_shown.empty());
}

// The live database gets two projects and the backup has one, so the numbers tell which is which:
// the reply counts 1, the safety copy 2. The version-2 file has no accounts, so after the restore
// the program asks for a first admin.
TEST_F(BackupCommands, RestoreOfAVersion2BackupMigratesAndLogsOut) {
    add_project();
    add_project();
    fs::create_directories(folder());
    make_version_2_backup(folder() / "old.db");
    const auto safety = folder() / "ZORV_before-restore_2024-05-01_0930.db";
    EXPECT_EQ(answer("restore_backup", R"({"file":"old.db","stamp":"2024-05-01_0930"})"),
              R"({"safety_copy":")" + safety.string() + R"(","projects":1,"users":0})");
    // The safety copy holds the database as it was before.
    EXPECT_EQ(store::verify_backup(safety).value(), (store::BackupInfo{4, 2, 4}));
    EXPECT_EQ(answer("list_backups"), login_first);
    EXPECT_EQ(answer("auth_state"), R"({"needs_admin":true,"user":null})");
    // The content came in as version 2 and was brought up to 4. The audit log is empty: the old
    // rows went with the old database, and the restore itself adds none.
    EXPECT_EQ(live_count("PRAGMA user_version"), 4);
    EXPECT_EQ(live_count("SELECT count(*) FROM projects"), 1);
    EXPECT_EQ(live_count("SELECT count(*) FROM audit_log"), 0);
}

// The backup holds the four accounts, so "admin" can log in again after each restore. The second
// safety copy gets "_2", as a second manual backup would.
TEST_F(BackupCommands, RestoreTwiceInOneMinuteKeepsBothSafetyCopies) {
    ASSERT_TRUE(call("create_backup", R"({"stamp":"2024-05-01_0900"})"));
    const std::string args = R"({"file":"ZORV_2024-05-01_0900.db","stamp":"2024-05-01_0930"})";
    EXPECT_TRUE(answer("restore_backup", args).ends_with(R"(_0930.db","projects":0,"users":4})"));
    login_as("admin");
    EXPECT_TRUE(answer("restore_backup", args).ends_with(R"(_0930_2.db","projects":0,"users":4})"));
    login_as("admin");
    const std::string list = answer("list_backups");
    EXPECT_NE(list.find(R"("file":"ZORV_before-restore_2024-05-01_0930_2.db")"), std::string::npos);
    // This finds the first safety copy only, because the second one's name ends in "_0930_2.db".
    EXPECT_NE(list.find(R"(_0930.db","size":)"), std::string::npos);
    EXPECT_NE(list.find(R"("kind":"before_restore")"), std::string::npos) << list;
}

TEST_F(BackupCommands, RestoreRefusesWhatIsNoUsableBackup) {
    fs::create_directories(folder());
    std::ofstream(folder() / "words.db") << std::string(600, 'x');
    {
        // The row is put in the index first, and the index's definition is then changed behind
        // SQLite's back to one that covers no rows. The index still holds one entry where none
        // belongs, which the integrity check reports. The inner block closes the database before
        // the restore reads it.
        auto db = store::Db::open((folder() / "corrupt.db").string(), store::OpenMode::create);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->execute(
            "CREATE TABLE projects (id); CREATE TABLE t (a); CREATE INDEX ti ON t(a);"
            "INSERT INTO t VALUES (1); PRAGMA user_version = 3; PRAGMA writable_schema = ON;"
            "UPDATE sqlite_schema SET sql = 'CREATE INDEX ti ON t(a) WHERE 0' WHERE name = 'ti';"));
    }
    // The file is looked at before the stamp.
    EXPECT_EQ(answer("restore_backup", R"({"file":"corrupt.db","stamp":"bad stamp"})"),
              "ERR: النسخة تالفة: wrong # of entries in index ti");
    EXPECT_EQ(answer("restore_backup", R"({"file":"words.db","stamp":"2024-05-01_0930"})"),
              not_a_backup);
    // This file is good, so here the answer is about the stamp; with the corrupt file above, the
    // same bad stamp went unmentioned.
    make_version_2_backup(folder() / "old.db");
    EXPECT_EQ(answer("restore_backup", R"({"file":"old.db","stamp":"bad stamp"})"),
              "ERR: وقت غير صحيح");
    // None of the three refusals made a safety copy or ended the session.
    EXPECT_EQ(names(), (std::vector<std::string>{"corrupt.db", "old.db", "words.db"}));
    EXPECT_TRUE(call("list_users")) << "still logged in";
}

// Once the content is the backup's, the session ends even though the
// migration that follows fails.
TEST_F(BackupCommands, RestoreThatFailsAfterTheCopyStillLogsOut) {
    fs::create_directories(folder());
    // The index takes the name that the migration needs for its audit_log table. The file passes
    // as a version-2 backup and fails only when its content is already in place.
    make_version_2_backup(folder() / "odd.db", "CREATE INDEX audit_log ON projects(name);");
    EXPECT_EQ(answer("restore_backup", R"({"file":"odd.db","stamp":"2024-05-01_0930"})"),
              "ERR: خطأ في قاعدة البيانات: there is already an index named audit_log");
    EXPECT_EQ(answer("list_users"), login_first);
    // The safety copy survives the failed restore; the database as it was can still be had from
    // it.
    EXPECT_TRUE(fs::exists(folder() / "ZORV_before-restore_2024-05-01_0930.db"));
}

TEST_F(BackupCommands, RestoreThroughTheDialogReadsAnyFileAndRefusesTheLiveOne) {
    // A null file means the same as none given: the dialog is shown. No path is queued, so it is
    // cancelled and the answer is null.
    EXPECT_EQ(answer("restore_backup", R"({"file":null,"stamp":"2024-05-01_0930"})"), "null");
    ASSERT_EQ(host.dialogs_shown.size(), 1U);
    const auto& dialog = host.dialogs_shown[0];
    EXPECT_EQ(dialog.kind, Host::DialogKind::open);
    EXPECT_EQ(dialog.title, "اختر ملف النسخة الاحتياطية");
    EXPECT_EQ(dialog.filter.name, "نسخة ZORV الاحتياطية (*.db)");
    EXPECT_EQ(dialog.filter.extensions, std::vector<std::string>{"db"});
    EXPECT_EQ(dialog.suggested_name, "");

    // Before a checkpoint the live file is no backup: its log lies beside
    // it. After one it reads as a backup, and is refused as what it is,
    // under any name.
    host.dialog_answers.push_back(live());
    EXPECT_EQ(answer("restore_backup", R"({"stamp":"2024-05-01_0930"})"), not_a_backup);
    // Moves the log's content into the main file and empties the log, so the live file can be read
    // on its own.
    live_sql("PRAGMA wal_checkpoint(TRUNCATE)");
    const auto alias = home.path() / "alias.db";
    // A hard link is the same file under another path, so comparing paths would miss it. The
    // refusal quotes the path that was chosen, not the live one.
    fs::create_hard_link(live(), alias);
    for (const auto& path : {live(), alias}) {
        host.dialog_answers.push_back(path);
        EXPECT_EQ(answer("restore_backup", R"({"stamp":"2024-05-01_0930"})"),
                  "ERR: هذا ملف قاعدة البيانات التي يعمل عليها البرنامج: " + path.string());
    }
    EXPECT_TRUE(names().empty()) << "no safety copy";
    EXPECT_TRUE(call("list_users"));

    // The name has a colon, like the "C:x.db" refused as an argument; the rule for names does not
    // bind a path from the dialog.
    const auto elsewhere = home.path() / "file:copy.db";
    make_version_2_backup(elsewhere);
    const std::string before = read_file_text(elsewhere);
    host.dialog_answers.push_back(elsewhere);
    EXPECT_TRUE(answer("restore_backup", R"({"stamp":"2024-05-01_0930"})")
                    .ends_with(R"("projects":1,"users":0})"));
    // The migration from version 2 runs on the live database, so the chosen file keeps its bytes
    // and gets no "-wal" or "-shm" beside it.
    EXPECT_EQ(read_file_text(elsewhere), before);
    EXPECT_FALSE(fs::exists(elsewhere.string() + "-wal"));
    EXPECT_FALSE(fs::exists(elsewhere.string() + "-shm"));
}

TEST_F(BackupCommands, BackupToFileReplacesOnlyWithAVerifiedCopy) {
    const auto target = home.path() / "مجلد" / "نسخة.db";
    EXPECT_EQ(answer("backup_to_file", R"({"stamp":"2024-05-01_0930"})"), "null");
    ASSERT_EQ(host.dialogs_shown.size(), 1U);
    EXPECT_EQ(host.dialogs_shown[0].kind, Host::DialogKind::save);
    EXPECT_EQ(host.dialogs_shown[0].title, "حفظ نسخة احتياطية");
    EXPECT_EQ(host.dialogs_shown[0].filter.name, "نسخة ZORV الاحتياطية (*.db)");
    EXPECT_EQ(host.dialogs_shown[0].suggested_name, "ZORV_2024-05-01_0930.db");

    fs::create_directories(target.parent_path());
    std::ofstream(target) << "the user's own file";
    // A copy that does not verify leaves the file as it was.
    live_sql("PRAGMA user_version = 7");
    host.dialog_answers.push_back(target);
    EXPECT_EQ(answer("backup_to_file", R"({"stamp":"2024-05-01_0930"})"),
              "ERR: النسخة من إصدار أحدث من البرنامج (7) — حدّث البرنامج أولاً");
    EXPECT_EQ(read_file_text(target), "the user's own file");
    live_sql("PRAGMA user_version = 4");

    host.dialog_answers.push_back(target);
    EXPECT_EQ(answer("backup_to_file", R"({"stamp":"2024-05-01_0930"})"), quoted(target));
    EXPECT_EQ(store::verify_backup(target).value(), (store::BackupInfo{4, 0, 4}));
    // Whatever was written on the way must be gone, leaving the target alone in its folder.
    std::vector<std::string> beside;
    for (const auto& entry : fs::directory_iterator(target.parent_path()))
        beside.push_back(entry.path().filename().string());
    EXPECT_EQ(beside, std::vector<std::string>{"نسخة.db"});
    EXPECT_EQ(live_count("SELECT count(*) FROM audit_log WHERE action = 'backup' AND details = '" +
                         target.string() + "'"),
              1);
}

TEST_F(BackupCommands, BackupToFileRefusals) {
    // A folder cannot be replaced by a file. The subfolder shows that its content is left alone,
    // and the temporary copy beside it is removed after the failure.
    const auto folder_target = home.path() / "a folder.db";
    fs::create_directories(folder_target / "inside");
    host.dialog_answers.push_back(folder_target);
    const std::string replaced = answer("backup_to_file", R"({"stamp":"2024-05-01_0930"})");
    EXPECT_EQ(replaced, "ERR: تعذّر استبدال الملف: Is a directory");
    EXPECT_TRUE(fs::is_directory(folder_target / "inside"));
    EXPECT_FALSE(fs::exists(home.path() / ".a folder.db.tmp"));

    const std::string live_bytes = read_file_text(live());
    // The log belongs to the live database as much as the main file does; overwriting either would
    // destroy it.
    for (const auto& target : {live(), fs::path(live().string() + "-wal")}) {
        host.dialog_answers.push_back(target);
        EXPECT_EQ(answer("backup_to_file", R"({"stamp":"2024-05-01_0930"})"),
                  "ERR: هذا ملف قاعدة البيانات التي يعمل عليها البرنامج: " + target.string());
    }
    EXPECT_EQ(read_file_text(live()), live_bytes);
    EXPECT_TRUE(call("list_users"));
    // No path is queued, so a dialog would have been cancelled with null. The error shows that the
    // stamp is checked before the user is asked.
    EXPECT_EQ(answer("backup_to_file", R"({"stamp":"x"})"), "ERR: وقت غير صحيح");
}

// Without saved settings automatic backups are on and 14 are kept. 0 and 366 lie just outside the
// range, 365 and 1 are its ends, and a refused save changes nothing.
TEST_F(BackupCommands, SettingsReadAndSave) {
    const std::string dir = folder().string();
    EXPECT_EQ(answer("backup_settings"), R"({"auto":true,"keep":14,"dir":")" + dir + "\"}");
    // Naming the folder in the settings does not create it.
    EXPECT_FALSE(fs::exists(folder()));
    for (const char* keep : {"0", "366"})
        EXPECT_EQ(
            answer("save_backup_settings", std::string(R"({"auto":false,"keep":)") + keep + "}"),
            "ERR: عدد النسخ التلقائية من 1 إلى 365");
    EXPECT_EQ(answer("save_backup_settings", R"({"auto":false,"keep":365})"), "null");
    EXPECT_EQ(answer("backup_settings"), R"({"auto":false,"keep":365,"dir":")" + dir + "\"}");
    EXPECT_EQ(answer("save_backup_settings", R"({"auto":true,"keep":1})"), "null");
    EXPECT_EQ(answer("backup_settings"), R"({"auto":true,"keep":1,"dir":")" + dir + "\"}");
}

TEST_F(BackupCommands, OpenBackupDirMakesTheFolderAndShowsIt) {
    EXPECT_EQ(answer("open_backup_dir"), "null");
    EXPECT_TRUE(fs::is_directory(folder()));
    EXPECT_EQ(host.opened, std::vector<fs::path>{folder()});
}

}  // namespace
}  // namespace zorv::app
