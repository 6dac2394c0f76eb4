#include <gtest/gtest.h>

#include <fstream>

#include "model/project_json.hpp"
#include "store/store.hpp"
#include "support/file_text.hpp"
#include "support/store_db.hpp"
#include "support/temp_home.hpp"

namespace zorv::store {
namespace {

using zorv::testing::raw;
using zorv::testing::read_file_text;
using zorv::testing::scalar;

// Counts how many of the six named schema objects exist: five tables and the index ix_versions.
// Filtering by name keeps out objects such as the sqlite_sequence table that SQLite adds for
// AUTOINCREMENT. A full schema gives 6. A new table or index has to be added to this list and to
// the expected counts.
std::int64_t object_count(Db& db) {
    return scalar(db,
                  "SELECT count(*) FROM sqlite_master WHERE name IN "
                  "('projects','project_versions','ix_versions','app_settings','users',"
                  "'audit_log')");
}

class StoreOpen : public ::testing::Test {
  protected:
    zorv::testing::TempDir dir;
    // Built from dir, so it must stay declared after it.
    std::filesystem::path path = dir.path() / "zt.db";
};

TEST_F(StoreOpen, NewFileEndsAtVersion4WithEveryTable) {
    {
        // The inner scope closes the store first, so the checks below read what was really left in
        // the file.
        auto store = Store::open(path);
        ASSERT_TRUE(store.has_value()) << store.error().display();
    }
    Db db = raw(path);
    EXPECT_EQ(scalar(db, "PRAGMA user_version"), 4);
    EXPECT_EQ(object_count(db), 6);
    // A column does not show in object_count, so load_form is looked up by itself; 1 means that it
    // exists exactly once.
    EXPECT_EQ(scalar(db,
                     "SELECT count(*) FROM pragma_table_info('projects') "
                     "WHERE name = 'load_form'"),
              1);
}

TEST_F(StoreOpen, SetsWalAndForeignKeys) {
    auto store = Store::open(path);
    ASSERT_TRUE(store.has_value());
    // The foreign_keys setting belongs to a connection and is not kept in the file, so both
    // settings are read through the store's own connection. The comparison with 'wal' turns the
    // text into 1 or 0, which scalar can read as an integer.
    EXPECT_EQ(scalar(store->db(), "SELECT journal_mode = 'wal' FROM pragma_journal_mode"), 1);
    EXPECT_EQ(scalar(store->db(), "PRAGMA foreign_keys"), 1);
}

// What each older version made, with a row in each table.
constexpr std::string_view version_1_tables =
    "CREATE TABLE projects (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, "
    "client TEXT NOT NULL DEFAULT '', plot_no TEXT NOT NULL DEFAULT '', data TEXT NOT NULL, "
    "created_at INTEGER NOT NULL, updated_at INTEGER NOT NULL);"
    "CREATE TABLE project_versions (version_id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE, "
    "data TEXT NOT NULL, saved_at INTEGER NOT NULL);"
    "CREATE INDEX ix_versions ON project_versions(project_id, version_id);"
    "INSERT INTO projects(name, data, created_at, updated_at) VALUES ('old', '{}', 5, 6);";
constexpr std::string_view version_2_tables =
    "CREATE TABLE app_settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "INSERT INTO app_settings VALUES ('backup.keep', '9');";
// Like the strings before it, this holds only what its own version added. The projects table above
// has no load_form column, so the migration has to supply it even when starting from version 3.
constexpr std::string_view version_3_tables =
    "CREATE TABLE users (id INTEGER PRIMARY KEY, username TEXT NOT NULL UNIQUE COLLATE "
    "NOCASE, display_name TEXT NOT NULL, pass_hash TEXT NOT NULL, role TEXT NOT NULL, "
    "active INTEGER NOT NULL DEFAULT 1, created_at TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE audit_log (id INTEGER PRIMARY KEY, at TEXT NOT NULL DEFAULT '', "
    "user_id INTEGER REFERENCES users(id), action TEXT NOT NULL, entity TEXT NOT NULL, "
    "entity_id TEXT, details TEXT);"
    "INSERT INTO users(username, display_name, pass_hash, role) "
    "VALUES ('eng', 'م', 'h', 'engineer');";

// Each start version runs only the batches after it; what the earlier ones
// made is left as it was.
TEST_F(StoreOpen, MigratesFromEachOlderVersion) {
    struct Case {
        std::int64_t version;
        std::string setup;
    };
    const std::string v1(version_1_tables), v2(version_2_tables), v3(version_3_tables);
    // A file at version 3 needs all three strings in order and then its number. Version 0 is an
    // empty database, and -5 shows that a negative number also starts from the first batch.
    const Case cases[] = {
        {0, ""},
        {-5, "PRAGMA user_version = -5;"},
        {1, v1 + "PRAGMA user_version = 1;"},
        {2, v1 + v2 + "PRAGMA user_version = 2;"},
        {3, v1 + v2 + v3 + "PRAGMA user_version = 3;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // A new folder for each case keeps one case's file from being the start of the next. It is
        // declared before the store, which therefore closes before the folder goes.
        zorv::testing::TempDir case_dir;
        const auto file = case_dir.path() / "zt.db";
        {
            Db db = raw(file);
            ASSERT_TRUE(db.execute(c.setup).has_value());
        }
        auto store = Store::open(file);
        ASSERT_TRUE(store.has_value()) << store.error().display();
        Db& db = store->db();
        EXPECT_EQ(scalar(db, "PRAGMA user_version"), 4);
        EXPECT_EQ(object_count(db), 6);
        // Rows are checked only from the version whose setup string inserted them. A start at 2,
        // for example, has the project and the setting but no user.
        if (c.version >= 1) {
            EXPECT_EQ(scalar(db, "SELECT updated_at FROM projects WHERE name = 'old'"), 6);
            // Its load form is not known: it loads the full way.
            EXPECT_EQ(scalar(db, "SELECT load_form FROM projects WHERE name = 'old'"), 0);
            // The old row holds '{}', so loading it must give the same JSON as a default project
            // whose floor data has been synced. Its id is 1 because it is the first row inserted.
            model::Project loaded;
            model::sync_floor_data(loaded);
            EXPECT_EQ(store->load_project_json(1).value(), model::write_project(loaded));
        }
        if (c.version >= 2) {
            EXPECT_EQ(store->get_setting("backup.keep").value(), "9");
        }
        if (c.version >= 3) {
            EXPECT_EQ(scalar(db, "SELECT count(*) FROM users WHERE username = 'eng'"), 1);
        }
    }
}

TEST_F(StoreOpen, AtTheCurrentVersionNothingIsCreated) {
    {
        // Only the number is set and no table is made, which shows that opening goes by
        // user_version and does not look for the tables.
        Db db = raw(path);
        ASSERT_TRUE(db.execute("PRAGMA user_version = 4;").has_value());
    }
    auto store = Store::open(path);
    ASSERT_TRUE(store.has_value());
    EXPECT_EQ(object_count(store->db()), 0);
    // The missing table shows when an operation needs it.
    const auto setting = store->get_setting("backup.auto");
    // A missing table must come back as an error, not as the nullopt that stands for a missing
    // key.
    ASSERT_FALSE(setting.has_value());
    EXPECT_EQ(setting.error().display(), "خطأ في قاعدة البيانات: no such table: app_settings");
}

// A newer database is refused byte for byte untouched: not even its journal
// mode is switched.
TEST_F(StoreOpen, NewerDatabaseIsRefusedUntouched) {
    {
        Db db = raw(path);
        ASSERT_TRUE(db.execute("CREATE TABLE future (x); PRAGMA user_version = 5;").has_value());
    }
    // Read after the setup connection has closed, so that its own writes are not taken for changes
    // made by the refused open.
    const std::string before = read_file_text(path);
    auto store = Store::open(path);
    ASSERT_FALSE(store.has_value());
    EXPECT_EQ(store.error(), StoreError::newer_database(5));
    EXPECT_EQ(store.error().display(), "قاعدة البيانات من إصدار أحدث من البرنامج (5)");
    EXPECT_EQ(read_file_text(path), before);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "zt.db-wal"));
}

// A batch that fails leaves nothing of itself, so it can run whole again.
TEST_F(StoreOpen, FailedSchemaStatementKeepsTheLastCompletedBatch) {
    {
        Db db = raw(path);
        // An index named like the second table of batch 3 makes it fail
        // after its first table was made.
        ASSERT_TRUE(db.execute("CREATE TABLE t (x); CREATE INDEX audit_log ON t(x);").has_value());
    }
    auto store = Store::open(path);
    ASSERT_FALSE(store.has_value());
    EXPECT_EQ(store.error().kind(), StoreError::Kind::Sqlite);
    Db db = raw(path);
    // Batches 1 and 2 stay with their number, 2. The users table, made by batch 3 before audit_log
    // failed, must be gone again, or a repeated run would fail on creating it.
    EXPECT_EQ(scalar(db, "PRAGMA user_version"), 2);
    EXPECT_EQ(scalar(db, "SELECT count(*) FROM sqlite_master WHERE name = 'users'"), 0);
}

TEST_F(StoreOpen, RefusesWhatIsNotADatabase) {
    struct Case {
        std::string name;
        std::filesystem::path file;
    };
    {
        // The scope closes the stream, so the words are on disk before the file is opened as a
        // database.
        std::ofstream out(dir.path() / "text.db");
        out << "this is not a database file, just some words that fill the header......";
    }
    // The length 11 keeps the NUL inside the name: five bytes, the NUL, then five more. This path
    // is relative, so a name cut at the NUL would create zt.db in the working directory, which is
    // where the last check looks.
    const Case cases[] = {
        {"not a database", dir.path() / "text.db"},
        {"missing folder", dir.path() / "no-such-folder" / "zt.db"},
        {"NUL in the name", std::filesystem::path(std::string("zt.db\0other", 11))},
    };
    for (const auto& c : cases) {
        auto store = Store::open(c.file);
        ASSERT_FALSE(store.has_value()) << c.name;
        EXPECT_EQ(store.error().kind(), StoreError::Kind::Sqlite) << c.name;
        EXPECT_TRUE(store.error().display().starts_with("خطأ في قاعدة البيانات: ")) << c.name;
    }
    // The NUL name did not open its prefix instead.
    EXPECT_FALSE(std::filesystem::exists("zt.db"));
}

}  // namespace
}  // namespace zorv::store
