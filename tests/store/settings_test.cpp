/*
 * Runs the store's settings calls against a real database file in a fresh temporary folder for
 * each test. Results have two layers: the outer one tells whether the database call worked, the
 * inner optional whether the key exists. Writing nullopt deletes a key, so an empty string has to
 * stay a value of its own.
 */
#include <gtest/gtest.h>

#include "store/store.hpp"
#include "support/temp_home.hpp"

namespace zorv::store {
namespace {

class Settings : public ::testing::Test {
  protected:
    // Declared before the store, so it is destroyed after it: the database closes before its
    // folder is removed.
    zorv::testing::TempDir dir;
    Store store = std::move(Store::open(dir.path() / "zt.db").value());
};

TEST_F(Settings, WriteReplaceAndDelete) {
    EXPECT_EQ(store.get_setting("backup.keep").value(), std::nullopt);
    ASSERT_TRUE(store.set_setting("backup.keep", "14").has_value());
    ASSERT_TRUE(store.set_setting("backup.keep", "30").has_value());
    EXPECT_EQ(store.get_setting("backup.keep").value(), "30");
    ASSERT_TRUE(store.set_setting("backup.keep", std::nullopt).has_value());
    EXPECT_EQ(store.get_setting("backup.keep").value(), std::nullopt);
    // Deleting a key that is not there is no error.
    EXPECT_TRUE(store.set_setting("no.such.key", std::nullopt).has_value());
}

TEST_F(Settings, EmptyValueIsNotMissing) {
    ASSERT_TRUE(store.set_setting("import_profiles", "").has_value());
    EXPECT_EQ(store.get_setting("import_profiles").value(), std::optional<std::string>(""));
}

// Keys and values are bound, never spliced into the SQL.
TEST_F(Settings, QuotesAndNulBytesAreKeptAsData) {
    const std::string key = "k'); DROP TABLE app_settings; --";
    // The length 5 is needed: without it the string would end at the NUL and hold only "a".
    const std::string value("a\0b'\"", 5);
    ASSERT_TRUE(store.set_setting(key, value).has_value());
    EXPECT_EQ(store.get_setting(key).value(), value);
}

}  // namespace
}  // namespace zorv::store
