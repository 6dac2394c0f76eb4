/*
 * Exercises the life of a backup's temporary file: it is created hidden beside its target, filled,
 * then moved to the final name or removed when its owner goes out of scope. A separate sweep
 * clears what interrupted backups left behind. The tests compare the sorted listing of the whole
 * directory, so a file that stays or vanishes unexpectedly shows up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/files.hpp"
#include "store/backup_temporary.hpp"
#include "support/temp_home.hpp"

namespace zorv::store {
namespace {

namespace fs = std::filesystem;

class BackupTemporary : public ::testing::Test {
  protected:
    void make(std::string_view name, std::string_view bytes = "x") {
        std::ofstream(dir.path() / name, std::ios::binary) << bytes;
    }

    std::string read(std::string_view name) const {
        return platform::read_file(dir.path() / name).value_or("(unreadable)");
    }

    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    zorv::testing::TempDir dir;
};

TEST_F(BackupTemporary, IsHiddenBesideTheTargetAndGoesUnlessMoved) {
    const auto target = dir.path() / "ZORV_x.db";
    // Occupies the first temporary name, which pushes the new file to .tmp2; this entry belongs to
    // someone else and must survive.
    make(".ZORV_x.db.tmp");
    {
        // The inner scope ends the object's life without a move, which must remove both its file
        // and the journal beside it.
        auto file = TemporaryBackupFile::create_beside(target);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->path(), dir.path() / ".ZORV_x.db.tmp2");
        make(".ZORV_x.db.tmp2-journal");
    }
    EXPECT_EQ(names(), std::vector<std::string>{".ZORV_x.db.tmp"});
}

TEST_F(BackupTemporary, MovesToTheFinalNameRefusingOrReplacingWhatIsThere) {
    const auto target = dir.path() / "ZORV_x.db";
    // The file object lives only inside this call, so a refused move also has to clean up its
    // temporary. The unnamed stream closes at the end of its statement, so the bytes are written
    // out before the move.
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
    EXPECT_EQ(read("ZORV_x.db"), "first");
    ASSERT_TRUE(write_and_move("third", ExistingTarget::replace));
    EXPECT_EQ(read("ZORV_x.db"), "third");
    EXPECT_EQ(names(), std::vector<std::string>{"ZORV_x.db"});
}

// Only what no running backup holds, and only regular files, are removed;
// backups and their side files stay.
TEST_F(BackupTemporary, LeftoversAreRemovedAndEverythingElseStays) {
    // Temporaries go, numbered or not, along with their side files, even when the temporary itself
    // is missing, as with .gone. A visible journal or log goes only if its database is absent:
    // ZORV_y.db-wal is removed, ZORV_kept.db-journal stays.
    for (std::string_view name :
         {".ZORV_auto_2024-05-01.db.tmp", ".ZORV_auto_2024-05-01.db.tmp-journal",
          ".ZORV_x.db.tmp12", ".ZORV_x.db.tmp12-wal", ".ZORV_x.db.tmp12-shm",
          ".gone.db.tmp-journal", "ZORV_auto_2024-05-01.db-journal", "ZORV_y.db-wal",
          "ZORV_kept.db", "ZORV_kept.db-journal", "notes.tmp", ".tmp", "mine.txt"})
        make(name);
    // These two names match the temporary pattern, but neither is a regular file. Following the
    // link would reach mine.txt and mistake it for one.
    fs::create_directory(dir.path() / ".folder.db.tmp");
    fs::create_symlink(dir.path() / "mine.txt", dir.path() / ".link.db.tmp");
    // Stays in scope during the sweep, so its file counts as held and the journal made next to it
    // is kept too.
    auto running = TemporaryBackupFile::create_beside(dir.path() / "ZORV_run.db");
    ASSERT_TRUE(running);
    make(".ZORV_run.db.tmp-journal");

    remove_backup_leftovers(dir.path());
    EXPECT_EQ(names(), (std::vector<std::string>{
                           ".ZORV_run.db.tmp", ".ZORV_run.db.tmp-journal", ".folder.db.tmp",
                           ".link.db.tmp", ".tmp", "ZORV_kept.db", "ZORV_kept.db-journal",
                           "mine.txt", "notes.tmp"}));
    // A folder that does not exist is tolerated quietly.
    remove_backup_leftovers(dir.path() / "none");
}

}  // namespace
}  // namespace zorv::store
