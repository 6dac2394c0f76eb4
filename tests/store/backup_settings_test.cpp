/*
 * Covers the two automatic backup settings, an on/off flag and a count to keep, as they pass
 * between the settings table, the AutoBackupSettings value and JSON. Unusable stored text falls
 * back to a fixed reading, while a failing database is reported as an error.
 */
#include <gtest/gtest.h>

#include "store/backup_settings.hpp"
#include "support/temp_home.hpp"

namespace zorv::store {
namespace {

class BackupSettings : public ::testing::Test {
  protected:
    // Both keys are set on every call, so a case in a loop never sees a value left by the case
    // before it.
    AutoBackupSettings read_with(std::optional<std::string_view> enabled,
                                 std::optional<std::string_view> keep) {
        EXPECT_TRUE(store.set_setting(backup_auto_key, enabled));
        EXPECT_TRUE(store.set_setting(backup_keep_key, keep));
        return read_backup_settings(store).value();
    }

    zorv::testing::TempDir dir;
    // Declared after dir so that it is destroyed first, while its directory still exists.
    Store store = std::move(Store::open(dir.path() / "zt.db").value());
};

TEST_F(BackupSettings, AutoIsOnWhenAbsentOrExactlyOne) {
    EXPECT_TRUE(read_with(std::nullopt, std::nullopt).enabled);
    EXPECT_TRUE(read_with("1", std::nullopt).enabled);
    // Any stored text other than exactly "1" turns backups off, even " 1" and "01"; only a missing
    // value defaults to on.
    for (std::string_view off : {"0", "", "true", "01", " 1"})
        EXPECT_FALSE(read_with(off, std::nullopt).enabled) << off;
}

TEST_F(BackupSettings, KeepReadsAsAnUnsignedCount) {
    struct Case {
        std::optional<std::string_view> stored;
        std::uint32_t keep;
    };
    // One leading plus and leading zeros are accepted. 4294967295 is the largest 32-bit value, so
    // 4294967296 falls back to 14 instead of wrapping to 0, while a stored 0 is kept as 0.
    const Case cases[] = {
        {std::nullopt, 14},
        {"+7", 7},
        {"007", 7},
        {"0", 0},
        {"4294967295", 4294967295U},
        {"-1", 14},
        {"7 ", 14},
        {"abc", 14},
        {"", 14},
        {"+", 14},
        {"-", 14},
        {"++7", 14},
        {"4294967296", 14},
        {"0x10", 14},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read_with(std::nullopt, c.stored).keep, c.keep) << c.stored.value_or("(absent)");
}

TEST_F(BackupSettings, WriteThenRead) {
    ASSERT_TRUE(write_backup_settings(store, {false, 30}));
    EXPECT_EQ(store.get_setting(backup_auto_key).value(), "0");
    EXPECT_EQ(store.get_setting(backup_keep_key).value(), "30");
    EXPECT_EQ(read_backup_settings(store).value(), (AutoBackupSettings{false, 30}));
    ASSERT_TRUE(write_backup_settings(store, {true, 1}));
    EXPECT_EQ(store.get_setting(backup_auto_key).value(), "1");

    json::Writer writer;
    write_backup_settings_json(writer, {true, 14}, "/home/u/Documents/ZORV/Backups");
    EXPECT_EQ(writer.text(), R"({"auto":true,"keep":14,"dir":"/home/u/Documents/ZORV/Backups"})");
}

TEST_F(BackupSettings, AStoreFailureIsAnError) {
    // Without the table the read must fail and not answer with the defaults, which would hide a
    // broken database behind "on, 14".
    ASSERT_TRUE(store.db().execute("DROP TABLE app_settings"));
    EXPECT_EQ(read_backup_settings(store).error().display(),
              "خطأ في قاعدة البيانات: no such table: app_settings");
}

}  // namespace
}  // namespace zorv::store
