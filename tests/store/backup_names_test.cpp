/*
 * Pins the rules for backup names: which stamps and file names are accepted, how a base is built
 * from a stamp, how a free path is found, and how a name tells its kind. Tests about taken names
 * create real entries in a TempDir, because the answer depends on what the directory holds; the
 * others work on text alone. Refusals are compared with their exact Arabic text, so rewording a
 * message fails here.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "store/backup_names.hpp"
#include "support/temp_home.hpp"

namespace zorv::store {
namespace {

namespace fs = std::filesystem;

TEST(BackupNames, Stamps) {
    // Twenty characters is the longest stamp accepted, and "-_" shows that no date shape is
    // required, only the permitted characters.
    for (std::string_view good : {"2024-05-01_0930", "2024-05-01", "12345678901234567890", "-_"})
        EXPECT_TRUE(check_stamp(good)) << good;
    // The second entry has 21 characters, one too many. Arabic-Indic digits are refused as well,
    // so the check is for ASCII digits and not for digits in general.
    for (std::string_view bad : {"", "123456789012345678901", "2024/05/01", "2024-05-01 09:30",
                                 "../x", "2024-05-01_0930.", "٢٠٢٤", "2024-05-0a"})
        EXPECT_EQ(check_stamp(bad).error(), "وقت غير صحيح") << bad;
}

TEST(BackupNames, Bases) {
    EXPECT_EQ(manual_backup_base("2024-05-01_0930"), "ZORV_2024-05-01_0930");
    EXPECT_EQ(auto_backup_base("2024-05-01"), "ZORV_auto_2024-05-01");
    EXPECT_EQ(before_restore_backup_base("2024-05-01_0930"), "ZORV_before-restore_2024-05-01_0930");
}

TEST(BackupNames, UniquePathSkipsEveryTakenEntry) {
    struct Case {
        std::vector<std::string> present;
        std::string expected;
    };
    // Numbering starts at 2 and takes the first gap: with x.db and x_3.db present the answer is
    // x_2.db, not x_4.db.
    const Case cases[] = {
        {{}, "ZORV_x.db"},
        {{"ZORV_x.db", "ZORV_x_2.db"}, "ZORV_x_3.db"},
        {{"ZORV_x.db", "ZORV_x_3.db"}, "ZORV_x_2.db"},
        {{"ZORV_x.db/"}, "ZORV_x_2.db"},
        {{"ZORV_x.db@"}, "ZORV_x_2.db"},  // a link that leads nowhere
    };
    for (const auto& c : cases) {
        zorv::testing::TempDir dir;
        for (const auto& name : c.present) {
            // A trailing slash or at sign in the table only selects the kind of entry and is cut
            // off before the entry is made. The link's target "gone" is never created, so a lookup
            // that follows links would wrongly report the name as free.
            if (name.ends_with('/'))
                fs::create_directory(dir.path() / name.substr(0, name.size() - 1));
            else if (name.ends_with('@'))
                fs::create_symlink(dir.path() / "gone",
                                   dir.path() / name.substr(0, name.size() - 1));
            else
                std::ofstream(dir.path() / name) << "x";
        }
        EXPECT_EQ(unique_backup_path(dir.path(), "ZORV_x"), dir.path() / c.expected);
    }
}

TEST(BackupNames, TemporaryPathIsHiddenBesideTheTarget) {
    zorv::testing::TempDir dir;
    const auto target = dir.path() / "نسخة.db";
    EXPECT_EQ(temporary_path_beside(target), dir.path() / ".نسخة.db.tmp");
    // With the first temporary name taken, the number goes after the whole suffix, giving .tmp2.
    std::ofstream(dir.path() / ".نسخة.db.tmp") << "x";
    EXPECT_EQ(temporary_path_beside(target), dir.path() / ".نسخة.db.tmp2");
}

TEST(BackupNames, FileNamesOfTheFolder) {
    for (std::string_view good : {"ZORV_2024-05-01_0930.db", "X.DB", "a.Db", "نسخة.db", ".db"})
        EXPECT_TRUE(check_backup_file_name(good)) << good;
    // The explicit length 5 keeps the NUL inside the string; without it the text would end at "x"
    // and be refused merely for lacking the extension.
    const std::string nul("x\0.db", 5);
    for (std::string_view bad :
         {std::string_view("..\\x.db"), std::string_view("a/x.db"), std::string_view("C:x.db"),
          std::string_view("x.db.bak"), std::string_view(""), std::string_view("a..b.db"),
          std::string_view("db"), std::string_view(nul)})
        EXPECT_EQ(check_backup_file_name(bad).error(), "اسم ملف غير صحيح") << bad;
    EXPECT_EQ(backup_file_path("/b", "X.DB"), fs::path("/b/X.DB"));
}

TEST(BackupNames, Kinds) {
    struct Case {
        std::string_view name;
        BackupKind kind;
    };
    // The kind comes from a case-sensitive prefix that includes its final underscore, after at
    // most one leading ZORV_. The extension plays no part, and whatever does not match counts as
    // manual.
    const Case cases[] = {
        {"ZORV_auto_2024-05-01.db", BackupKind::automatic},
        {"auto_x.db", BackupKind::automatic},
        {"ZORV_auto_", BackupKind::automatic},
        {"auto_notes.txt", BackupKind::automatic},
        {"ZORV_before-restore_2024-05-01_0930.db", BackupKind::before_restore},
        {"before-restore_x.db", BackupKind::before_restore},
        {"ZORV_2024-05-01_0930.db", BackupKind::manual},
        {"ZORV_AUTO_x.db", BackupKind::manual},
        {"ZORV_auto.db", BackupKind::manual},
        {"ZORV_auto", BackupKind::manual},
        {"ZORV_before_restore_x.db", BackupKind::manual},
        {"ZORV_ZORV_auto_x.db", BackupKind::manual},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(backup_kind(c.name), c.kind) << c.name;
        EXPECT_EQ(is_auto_backup_name(c.name), c.kind == BackupKind::automatic) << c.name;
    }
    EXPECT_EQ(backup_kind_text(BackupKind::manual), "manual");
    EXPECT_EQ(backup_kind_text(BackupKind::automatic), "auto");
    EXPECT_EQ(backup_kind_text(BackupKind::before_restore), "before_restore");
}

}  // namespace
}  // namespace zorv::store
