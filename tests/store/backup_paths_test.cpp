/*
 * Checks the two forms a path is turned into: text for display, where ill-formed UTF-8 becomes
 * U+FFFD, and a file URI for SQLite, where bytes with a meaning in URIs are percent-encoded.
 */
#include <gtest/gtest.h>

#include "store/backup_paths.hpp"

namespace zorv::store {
namespace {

TEST(BackupPaths, DisplayTextReplacesIllFormedParts) {
    struct Case {
        std::string bytes;
        std::string shown;
    };
    // Literals are split before "b" because a hex escape takes every hex digit that follows, so
    // "\xFFb" would be read as one escape.
    const Case cases[] = {
        {"/home/u/نسخة.db", "/home/u/نسخة.db"},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        // A cut-off sequence is one replacement; a stray continuation byte one each.
        {"a\xE2\x82"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"x\xF0\x9F\x98", "x\xEF\xBF\xBD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(path_display_text(std::filesystem::path(c.bytes)), c.shown) << c.bytes;
}

TEST(BackupPaths, UriEncodesEveryByteThatCouldMeanSomething) {
    EXPECT_EQ(sqlite_file_uri("/tmp/a b/file:x.db?mode=memory#f%", "mode=ro").value(),
              "file:///tmp/a%20b/file%3Ax.db%3Fmode%3Dmemory%23f%25?mode=ro");
    EXPECT_EQ(sqlite_file_uri("/tmp/ن.db", "").value(), "file:///tmp/%D9%86.db");
    EXPECT_EQ(sqlite_file_uri("//server/x.db", "").value(), "file:////server/x.db");
    // A relative path is made absolute first; the working directory varies, so only the two ends
    // are compared.
    const auto relative = sqlite_file_uri("x.db", "").value();
    EXPECT_TRUE(relative.starts_with("file:///")) << relative;
    EXPECT_TRUE(relative.ends_with("/x.db")) << relative;
    // The length 7 carries the NUL and what follows it into the path.
    EXPECT_EQ(sqlite_file_uri(std::string("/a\0b.db", 7), "").error().kind(),
              StoreError::Kind::Sqlite);
}

}  // namespace
}  // namespace zorv::store
