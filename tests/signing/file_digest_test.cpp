/*
 * Writes files to a temporary folder and checks the SHA-256 text and byte count that
 * sha256_file_hex returns, then the error text for paths that are missing or not regular files.
 * Errors start with the path, so they can be shown as they are.
 */
#include "signing/file_digest.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/temp_home.hpp"

namespace zorv::signing {
namespace {

namespace fs = std::filesystem;

void write_file(const fs::path& path, std::string_view bytes) {
    // The unnamed stream closes at the end of this statement, so the bytes are on file before the
    // hashing starts.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(FileDigest, HashesAndCountsTheBytes) {
    testing::TempDir home;
    const fs::path empty = home.path() / "empty";
    write_file(empty, "");
    const auto none = sha256_file_hex(empty).value();
    EXPECT_EQ(none.sha256_hex, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(none.size, 0U);

    // More than one 64 KiB block, so the running hash is fed twice.
    const fs::path big = home.path() / "big";
    // The second block holds only 3 bytes. Here the count and the form of the digest are checked;
    // the empty file and "abc" check exact values.
    write_file(big, std::string(65536 + 3, 'a'));
    const auto digest = sha256_file_hex(big).value();
    EXPECT_EQ(digest.size, 65539U);
    EXPECT_EQ(digest.sha256_hex.size(), 64U);
    EXPECT_EQ(digest.sha256_hex.find_first_not_of("0123456789abcdef"), std::string::npos);

    const fs::path abc = home.path() / "abc";
    write_file(abc, "abc");
    EXPECT_EQ(sha256_file_hex(abc).value().sha256_hex,
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(FileDigest, RefusesWhatIsNoRegularFile) {
    testing::TempDir home;
    const fs::path missing = home.path() / "missing";
    EXPECT_EQ(sha256_file_hex(missing).error(), missing.string() + ": No such file or directory");
    EXPECT_EQ(sha256_file_hex(home.path()).error(), home.path().string() + ": not a regular file");
    // A FIFO would block the open and then read for ever.
    const fs::path fifo = home.path() / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(sha256_file_hex(fifo).error(), fifo.string() + ": not a regular file");
}

}  // namespace
}  // namespace zorv::signing
