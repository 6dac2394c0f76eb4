/*
 * Exercises the backup folder on real files: listing, the check for a day's automatic backup,
 * pruning, temporary files and the removal of leftovers. File names carry the meaning here, since
 * prefix and ending decide what counts as a backup, of which kind, and what may be deleted. A new
 * backup is written to a hidden temporary file beside its target and then moved to the final name.
 * The tests compare the sorted names left in the folder, so a wrong deletion shows as clearly as a
 * missing one.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/files.hpp"
#include "store/backup_folder.hpp"
#include "store/backup_temporary.hpp"
#include "support/temp_home.hpp"

namespace zorv::store {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class BackupFolder : public ::testing::Test {
  protected:
    // Without other bytes the file holds "x", hence the size of 1 in the listing test. The stream
    // closes within its statement, so the size is final on return.
    fs::path make(std::string_view name, std::string_view bytes = "x") {
        const auto path = dir.path() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    void set_time(std::string_view name, std::int64_t unix_seconds) {
        const auto time = std::chrono::system_clock::time_point(std::chrono::seconds(unix_seconds));
        // File times use a clock of their own, whose epoch need not be 1970, so the Unix time is
        // converted first.
        fs::last_write_time(dir.path() / name, std::chrono::file_clock::from_sys(time));
    }

    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            found.push_back(entry.path().filename().string());
        // A directory is listed in no fixed order. Sorting is by byte, so a leading dot comes
        // before capitals and capitals before small letters, as in the expected lists.
        std::sort(found.begin(), found.end());
        return found;
    }

    zorv::testing::TempDir dir;
};

TEST_F(BackupFolder, ListsDbEntriesNewestFirst) {
    make("ZORV_2024-05-01_0930.db", "12345");
    make("ZORV_auto_2024-05-02.db");
    make("ZORV_before-restore_2024-05-03_0800.db");
    // The .db ending counts in either case, but "notes.db.bak" does not end in it, so five of the
    // seven files are listed.
    make("X.DB");
    make("x.txt");
    make("notes.db.bak");
    make(std::string("bad\xFF") + ".db");
    // The times are set by hand because files made in quick succession would not give a dependable
    // newest-first order.
    set_time("ZORV_2024-05-01_0930.db", 1714555800);
    set_time("ZORV_auto_2024-05-02.db", 1714640000);
    set_time("ZORV_before-restore_2024-05-03_0800.db", 1714723200);
    set_time("X.DB", -100);
    set_time(std::string("bad\xFF") + ".db", -100);

    const auto entries = list_backup_entries(dir.path());
    ASSERT_EQ(entries.size(), 5U);
    EXPECT_EQ(entries[0], (BackupEntry{"ZORV_before-restore_2024-05-03_0800.db", 1, 1714723200,
                                       BackupKind::before_restore}));
    EXPECT_EQ(entries[1],
              (BackupEntry{"ZORV_auto_2024-05-02.db", 1, 1714640000, BackupKind::automatic}));
    EXPECT_EQ(entries[2],
              (BackupEntry{"ZORV_2024-05-01_0930.db", 5, 1714555800, BackupKind::manual}));
    // Before 1970 counts as 0; the two of that time keep the listing's order.
    EXPECT_EQ(entries[3].modified, 0U);
    EXPECT_EQ(entries[4].modified, 0U);
    // Exactly one of the two is "X.DB", in either position.
    EXPECT_TRUE((entries[3].file == "X.DB") != (entries[4].file == "X.DB"));
    const auto odd = entries[3].file == "X.DB" ? entries[4] : entries[3];
    // The byte 0xFF is not valid UTF-8 and is listed as U+FFFD, which keeps the JSON text valid.
    EXPECT_EQ(odd.file, "bad\xEF\xBF\xBD.db");

    json::Writer writer;
    write_backup_entry(writer, entries[1]);
    EXPECT_EQ(writer.text(),
              R"({"file":"ZORV_auto_2024-05-02.db","size":1,"modified":1714640000,"kind":"auto"})");
}

TEST_F(BackupFolder, MissingFolderListsNothing) {
    EXPECT_TRUE(list_backup_entries(dir.path() / "none").empty());
    // A folder that doesn't exist yet means no backup for that day, not an error.
    EXPECT_FALSE(has_auto_backup_for_day(dir.path() / "none", "ZORV_auto_2024-05-01"));
}

TEST_F(BackupFolder, FindsTheDaysAutomaticBackupByPrefix) {
    EXPECT_FALSE(has_auto_backup_for_day(dir.path(), "ZORV_auto_2024-05-01"));
    // Only a final name counts, not what an interrupted backup left.
    make("ZORV_auto_2024-05-01.db-journal");
    make(".ZORV_auto_2024-05-01.db.tmp");
    EXPECT_FALSE(has_auto_backup_for_day(dir.path(), "ZORV_auto_2024-05-01"));
    make("ZORV_auto_2024-05-02.db");
    EXPECT_FALSE(has_auto_backup_for_day(dir.path(), "ZORV_auto_2024-05-01"));
    // A suffix after the day still counts, as the name begins with the prefix and ends in .db.
    make("ZORV_auto_2024-05-01_2.db");
    EXPECT_TRUE(has_auto_backup_for_day(dir.path(), "ZORV_auto_2024-05-01"));
}

TEST_F(BackupFolder, PruningKeepsTheNewestNames) {
    for (const char* day : {"01", "02", "03", "04", "05"})
        make(std::string("ZORV_auto_2024-05-") + day + ".db");
    make("ZORV_2024-05-01_0930.db");
    make("ZORV_before-restore_2024-05-01_0930.db");
    // No times are set here: the date in the name gives the age. With a keep of 3, days 04, 05 and
    // 06 stay, so the new file is one of the three, and the manual and before-restore backups are
    // not counted.
    const auto newest = make("ZORV_auto_2024-05-06.db");
    ASSERT_TRUE(prune_auto_backups(dir.path(), 3, newest));
    EXPECT_EQ(names(),
              (std::vector<std::string>{"ZORV_2024-05-01_0930.db", "ZORV_auto_2024-05-04.db",
                                        "ZORV_auto_2024-05-05.db", "ZORV_auto_2024-05-06.db",
                                        "ZORV_before-restore_2024-05-01_0930.db"}));
    // Keeping more than there are must delete nothing; an unsigned 3 - 14 would wrap to a huge
    // number.
    ASSERT_TRUE(prune_auto_backups(dir.path(), 14, newest));
    EXPECT_EQ(names().size(), 5U);
}

// Only automatic backups' .db files are ever deleted, and never the one just
// made: not with a keep of 0, not when its day sorts first.
TEST_F(BackupFolder, PruningSparesWhatIsNoOlderAutomaticBackup) {
    make("ZORV_auto_2024-05-01.db");
    make("ZORV_auto_2024-05-02.db");
    make("auto_notes.txt");
    // Pruning takes the ending literally, so .DB stays, although the listing accepts it.
    make("ZORV_auto_2024-05-03.DB");
    fs::create_directory(dir.path() / "ZORV_auto_folder.db");
    // The link's target is pruned below, yet the link itself stays and is still listed while
    // dangling.
    fs::create_symlink(dir.path() / "ZORV_auto_2024-05-02.db", dir.path() / "ZORV_auto_link.db");
    // This day sorts before the other two, so by name alone it would be the first to go.
    const auto newest = make("ZORV_auto_2024-04-30.db");
    ASSERT_TRUE(prune_auto_backups(dir.path(), 0, newest));
    EXPECT_EQ(names(), (std::vector<std::string>{"ZORV_auto_2024-04-30.db",
                                                 "ZORV_auto_2024-05-03.DB", "ZORV_auto_folder.db",
                                                 "ZORV_auto_link.db", "auto_notes.txt"}));
}

TEST_F(BackupFolder, PruningAnUnlistableFolderSaysWhy) {
    const auto pruned = prune_auto_backups(dir.path() / "none", 3, dir.path() / "none" / "x.db");
    ASSERT_FALSE(pruned);
    EXPECT_EQ(pruned.error(), "No such file or directory");
}

TEST_F(BackupFolder, TemporaryFileIsHiddenBesideTheTargetAndGoesUnlessMoved) {
    const auto target = dir.path() / "ZORV_x.db";
    // The first temporary name is taken, so the new file gets the next one, ".tmp2". The file
    // already there belongs to someone else and must survive.
    make(".ZORV_x.db.tmp");
    {
        auto file = TemporaryBackupFile::create_beside(target);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->path(), dir.path() / ".ZORV_x.db.tmp2");
        // When the block ends, the object removes its own file and this journal beside it.
        make(".ZORV_x.db.tmp2-journal");
    }
    EXPECT_EQ(names(), std::vector<std::string>{".ZORV_x.db.tmp"});
}

TEST_F(BackupFolder, TemporaryFileMovesToTheFinalNameRefusingOrReplacingWhatIsThere) {
    const auto target = dir.path() / "ZORV_x.db";
    // Each call makes its own temporary file, and the object ends with the call. A refused move
    // therefore leaves nothing behind, as the last check on the names shows.
    const auto write_and_move = [&](std::string_view bytes, ExistingTarget existing) {
        auto file = TemporaryBackupFile::create_beside(target);
        EXPECT_TRUE(file);
        std::ofstream(file->path(), std::ios::binary) << bytes;
        return file->move_to(target, existing);
    };
    ASSERT_TRUE(write_and_move("first", ExistingTarget::refuse));
    const auto refused = write_and_move("second", ExistingTarget::refuse);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().display(), "الملف موجود بالفعل: " + target.string());
    EXPECT_EQ(platform::read_file(target).value(), "first");
    ASSERT_TRUE(write_and_move("third", ExistingTarget::replace));
    EXPECT_EQ(platform::read_file(target).value(), "third");
    EXPECT_EQ(names(), std::vector<std::string>{"ZORV_x.db"});
}

// Only what no running backup holds, and only regular files, are removed;
// backups and their side files stay.
TEST_F(BackupFolder, LeftoversAreRemovedAndEverythingElseStays) {
    // Hidden temporary files go, numbered ones and their side files too, even where the main file
    // is gone. A side file of a final name goes only when its .db is missing: "ZORV_y.db-wal" is
    // removed and "ZORV_kept.db-journal" stays. Names without the leading dot, and ".tmp" alone,
    // don't match.
    for (std::string_view name :
         {".ZORV_auto_2024-05-01.db.tmp", ".ZORV_auto_2024-05-01.db.tmp-journal",
          ".ZORV_x.db.tmp12", ".ZORV_x.db.tmp12-wal", ".ZORV_x.db.tmp12-shm",
          ".gone.db.tmp-journal", "ZORV_auto_2024-05-01.db-journal", "ZORV_y.db-wal",
          "ZORV_kept.db", "ZORV_kept.db-journal", "notes.tmp", ".tmp", "mine.txt"})
        make(name);
    fs::create_directory(dir.path() / ".folder.db.tmp");
    fs::create_symlink(dir.path() / "mine.txt", dir.path() / ".link.db.tmp");
    // This object must live past the removal: while it holds its file, both the file and the
    // journal beside it are spared.
    auto running = TemporaryBackupFile::create_beside(dir.path() / "ZORV_run.db");
    ASSERT_TRUE(running);
    make(".ZORV_run.db.tmp-journal");

    remove_backup_leftovers(dir.path());
    EXPECT_EQ(names(),
              (std::vector<std::string>{".ZORV_run.db.tmp", ".ZORV_run.db.tmp-journal",
                                        ".folder.db.tmp", ".link.db.tmp", ".tmp", "ZORV_kept.db",
                                        "ZORV_kept.db-journal", "mine.txt", "notes.tmp"}));
    // A missing folder is passed over quietly.
    remove_backup_leftovers(dir.path() / "none");
}

}  // namespace
}  // namespace zorv::store
