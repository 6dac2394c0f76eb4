/*
 * Tests project rows with their data as plain text, so "old" serves as well as JSON. A save
 * compares the new text with the stored one: equal text changes nothing, while different text puts
 * the old one into project_versions and updates the row, with the newest twenty snapshots kept per
 * project. The fixture uses SQL on the same database to set times and count snapshots. Several
 * tests also require that no transaction stays open after a save that was skipped or failed. The
 * last test covers the conversion of clock times to whole seconds.
 */
#include <gtest/gtest.h>

#include "store/clock.hpp"
#include "store/store.hpp"
#include "support/temp_home.hpp"

namespace zorv::store {
namespace {

// Each test has its own database. store comes after dir because its initializer needs the path,
// and because it must be destroyed before the folder is.
class ProjectRows : public ::testing::Test {
  protected:
    zorv::testing::TempDir dir;
    Store store = std::move(Store::open(dir.path() / "zt.db").value());

    // For queries that give one number and take the project id as ?1. EXPECT is used because
    // gtest's ASSERT macros return without a value, which a function returning a number cannot do.
    std::int64_t scalar(std::string_view sql, std::int64_t id) {
        auto statement = store.db().prepare(sql);
        EXPECT_TRUE(statement.has_value()) << sql;
        auto row = statement->bind(1, id).step();
        EXPECT_TRUE(row.has_value() && *row) << sql;
        return statement->column_int64(0);
    }
    std::int64_t version_count(std::int64_t id) {
        return scalar("SELECT count(*) FROM project_versions WHERE project_id = ?1", id);
    }
    // Writes the times directly, since a save would set updated_at from the clock. Small values
    // such as 10 and 20 lie far in the past, so a later change of updated_at is certain to show.
    void set_times(std::int64_t id, std::int64_t created, std::int64_t updated) {
        auto statement = store.db().prepare(
            "UPDATE projects SET created_at = ?2, updated_at = ?3 WHERE id = ?1");
        ASSERT_TRUE(statement->bind(1, id).bind(2, created).bind(3, updated).run().has_value());
    }
    // The columns are the same for each row, so tests using this differ only in the data.
    std::int64_t create(std::string data) {
        return store.insert_project_row({"p", "c", "1", std::move(data)}).value();
    }
};

TEST_F(ProjectRows, CreateStoresRowWithOneTimeForBoth) {
    // Read before the insert, so created_at can be equal within the same second but not smaller.
    const std::int64_t before = unix_now();
    const std::int64_t id = store.insert_project_row({"اسم", "عميل", "12", "{}"}).value();
    const auto list = store.list_projects().value();
    ASSERT_EQ(list.size(), 1U);
    EXPECT_EQ(list[0].id, id);
    EXPECT_EQ(list[0].name, "اسم");
    EXPECT_EQ(list[0].client, "عميل");
    EXPECT_EQ(list[0].plot_no, "12");
    EXPECT_GE(list[0].created_at, before);
    EXPECT_EQ(list[0].created_at, list[0].updated_at);
    EXPECT_EQ(store.load_project_text(id).value(), "{}");
}

// a and c share the time 500, so the higher id decides and c comes first; b with 100 is last
// although it was created after a.
TEST_F(ProjectRows, ListIsNewestChangeFirstThenHigherId) {
    const std::int64_t a = create("{}");
    const std::int64_t b = create("{}");
    const std::int64_t c = create("{}");
    set_times(a, 1, 500);
    set_times(b, 1, 100);
    set_times(c, 1, 500);
    const auto list = store.list_projects().value();
    ASSERT_EQ(list.size(), 3U);
    EXPECT_EQ(list[0].id, c);
    EXPECT_EQ(list[1].id, a);
    EXPECT_EQ(list[2].id, b);
}

// Only the data decides whether a save is needed: the new name, client and plot number are dropped
// along with the unchanged text. Leaving early must still close the transaction.
TEST_F(ProjectRows, IdenticalSaveWritesNothing) {
    const std::int64_t id = create(R"({"a":1})");
    set_times(id, 10, 20);
    ASSERT_TRUE(store.save_project_row(id, {"other", "x", "y", R"({"a":1})"}).has_value());
    EXPECT_EQ(version_count(id), 0);
    const auto meta = store.list_projects().value().at(0);
    EXPECT_EQ(meta.updated_at, 20);
    EXPECT_EQ(meta.name, "p");  // the other columns stay too
    EXPECT_FALSE(store.db().in_transaction());
}

TEST_F(ProjectRows, ChangedSaveSnapshotsOldTextAndUpdatesColumns) {
    const std::int64_t id = create("old");
    set_times(id, 10, 20);
    ASSERT_TRUE(store.save_project_row(id, {"new name", "new client", "7", "new"}).has_value());
    EXPECT_EQ(version_count(id), 1);
    auto statement = store.db().prepare("SELECT data, saved_at FROM project_versions");
    ASSERT_TRUE(statement->step().value());
    EXPECT_EQ(statement->column_text(0), "old");
    const auto meta = store.list_projects().value().at(0);
    EXPECT_EQ(meta.created_at, 10);
    // The snapshot carries the time of the save that replaced it, equal to the row's new
    // updated_at, and not the 20 at which the old text was last changed.
    EXPECT_EQ(statement->column_int64(1), meta.updated_at);
    EXPECT_GT(meta.updated_at, 20);
    EXPECT_EQ(meta.name, "new name");
    EXPECT_EQ(meta.client, "new client");
    EXPECT_EQ(meta.plot_no, "7");
    EXPECT_EQ(store.load_project_text(id).value(), "new");
}

// A prefix is not the same text: the comparison is of whole byte strings.
TEST_F(ProjectRows, ComparisonIsOfWholeBytes) {
    // The length 4 is given because the literal would otherwise end at the NUL. A comparison that
    // stopped there would see "ab" twice and skip the save.
    const std::int64_t id = create(std::string("ab\0c", 4));
    ASSERT_TRUE(store.save_project_row(id, {"p", "c", "1", "ab"}).has_value());
    EXPECT_EQ(version_count(id), 1);
}

TEST_F(ProjectRows, TwentyOneSavesKeepTheNewestTwenty) {
    const std::int64_t id = create("v0");
    const std::int64_t other = create("other");
    ASSERT_TRUE(store.save_project_row(other, {"p", "c", "1", "other 2"}).has_value());
    // Each save stores the text before it, so 21 saves make the snapshots v0 to v20 and leave v21
    // in the row. Times are in whole seconds and many of these saves can share one, so saved_at
    // alone cannot tell which snapshot is oldest.
    for (int i = 1; i <= 21; ++i) {
        ASSERT_TRUE(store.save_project_row(id, {"p", "c", "1", "v" + std::to_string(i)}));
    }
    EXPECT_EQ(version_count(id), 20);
    // The oldest snapshot ("v0") went; "v1" .. "v20" remain.
    EXPECT_EQ(
        scalar("SELECT count(*) FROM project_versions WHERE project_id = ?1 AND data = 'v0'", id),
        0);
    EXPECT_EQ(
        scalar("SELECT count(*) FROM project_versions WHERE project_id = ?1 AND data = 'v1'", id),
        1);
    // Pruning is per project.
    EXPECT_EQ(version_count(other), 1);
}

TEST_F(ProjectRows, FailedSaveLeavesRowAndVersionsAsTheyWere) {
    const std::int64_t id = create("old");
    // Has to come before the trigger, which would block this UPDATE as well.
    set_times(id, 10, 20);
    ASSERT_TRUE(store.db()
                    .execute("CREATE TRIGGER block BEFORE UPDATE ON projects "
                             "BEGIN SELECT RAISE(ABORT, 'blocked'); END;")
                    .has_value());
    const auto saved = store.save_project_row(id, {"p", "c", "1", "new"});
    ASSERT_FALSE(saved.has_value());
    EXPECT_EQ(saved.error().display(), "خطأ في قاعدة البيانات: blocked");
    EXPECT_EQ(version_count(id), 0);
    EXPECT_EQ(store.load_project_text(id).value(), "old");
    EXPECT_EQ(store.list_projects().value().at(0).updated_at, 20);
    // In SQLite, RAISE(ABORT) undoes only the failing statement and leaves the transaction open,
    // so the store has to roll back itself; that also removes a snapshot already inserted.
    EXPECT_FALSE(store.db().in_transaction());
}

// An UPDATE or DELETE that matches no row succeeds in SQL, so the store has to report the missing
// id itself.
TEST_F(ProjectRows, MissingIdIsNotFound) {
    EXPECT_EQ(store.save_project_row(7, {"p", "c", "1", "x"}).error(), StoreError::not_found(7));
    EXPECT_FALSE(store.db().in_transaction());
    EXPECT_EQ(store.load_project_text(7).error(), StoreError::not_found(7));
    EXPECT_EQ(store.delete_project(7).error().display(), "المشروع رقم 7 غير موجود");
}

TEST_F(ProjectRows, DeleteTakesTheVersionsWithIt) {
    const std::int64_t id = create("a");
    ASSERT_TRUE(store.save_project_row(id, {"p", "c", "1", "b"}).has_value());
    ASSERT_EQ(version_count(id), 1);
    ASSERT_TRUE(store.delete_project(id).has_value());
    EXPECT_EQ(version_count(id), 0);
    EXPECT_TRUE(store.list_projects().value().empty());
}

// Without AUTOINCREMENT, SQLite may give a new row the id of a deleted last row, and an id still
// held somewhere would then mean another project.
TEST_F(ProjectRows, IdsAreNeverReused) {
    const std::int64_t first = create("a");
    ASSERT_TRUE(store.delete_project(first).has_value());
    EXPECT_GT(create("b"), first);
}

// Times before 1970 are clamped to 0, and fractions are cut off, not rounded: 2999 ms gives 2.
TEST(Clock, BeforeEpochGivesZero) {
    using namespace std::chrono;
    EXPECT_EQ(unix_seconds(system_clock::time_point{} - seconds(5)), 0);
    EXPECT_EQ(unix_seconds(system_clock::time_point{} + milliseconds(2999)), 2);
}

}  // namespace
}  // namespace zorv::store
