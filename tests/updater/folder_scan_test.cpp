/*
 * Checks how a folder of signed update files is searched for the newest one that can be installed.
 * The scan tests fill a temporary folder with update files and installers, then pass it to
 * scan_update_folder with a current version and the key of the folder's own signer. The result has
 * two halves: the best candidate, with its manifest and installer path, and a line of text for a
 * file that was rejected. An update that is merely not newer appears in neither.
 */
#include "updater/folder_scan.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_home.hpp"
#include "support/update_files.hpp"

namespace zorv::updater {
namespace {

namespace fs = std::filesystem;

TEST(UpdateFileName, ExtensionAfterTheLastDot) {
    struct Case {
        std::string_view name;
        bool examined;
    };
    // Something must stand before the last dot: "..zvupdate" has another dot there and is
    // examined, ".zvupdate" has nothing and is not. Letter case does not matter, but a blank or a
    // stray byte makes it another extension.
    const Case cases[] = {
        {"a.zvupdate", true},
        {"a.ZVUPDATE", true},
        {"a.zvUpdate", true},
        {"a.b.zvupdate", true},
        {"..zvupdate", true},
        {"a.zvupdate.txt", false},
        {".zvupdate", false},
        {"zvupdate", false},
        {"a.zvupdat", false},
        {"a.zvupdate ", false},
        {"a.\xff"
         "zvupdate",
         false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(is_update_file_name(c.name), c.examined) << c.name;
}

class FolderScanTest : public ::testing::Test {
  protected:
    // The order of these members matters: folder is made inside temp and key comes from folder,
    // and members are initialised in the order they are declared.
    testing::TempDir temp;
    testing::UpdateFolder folder{temp.path() / "Updates"};
    signing::PublicKey key = folder.signer().key();

    FolderScan scan(std::string_view current = "0.9.1") {
        return scan_update_folder(folder.path(), current, key);
    }
    // A newer update with its installer; returns its manifest.
    UpdateManifest add(std::string_view name, std::string_view version, std::string_view setup) {
        // The update's name goes into the installer's bytes, so two updates of the same version
        // differ in their digests too.
        auto manifest = folder.add_installer(setup, "#!/bin/sh\n# " + std::string(name), version);
        folder.add_update(name, manifest);
        return manifest;
    }
};

TEST_F(FolderScanTest, NothingToFindIsNoError) {
    EXPECT_TRUE(scan().rejected.empty());
    EXPECT_FALSE(scan().best);
    for (const fs::path& path : {temp.path() / "missing", temp.path() / "file"}) {
        // Written beside the update folder by way of "..", so the second path names an ordinary
        // file while the first names nothing.
        folder.write("../file", "x");
        const auto result = scan_update_folder(path, "0.9.1", key);
        EXPECT_FALSE(result.best);
        EXPECT_TRUE(result.rejected.empty());
    }
}

TEST_F(FolderScanTest, FindsTheNewestAndKeepsTheFirstOfEqualVersions) {
    const auto first = add("b.zvupdate", "1.0.0", "b.run");
    add("c.zvupdate", "1.0.0", "c.run");
    auto result = scan();
    ASSERT_TRUE(result.best);
    // Both are 1.0.0, so the later c.zvupdate must not displace b.zvupdate.
    EXPECT_EQ(result.best->manifest, first);
    EXPECT_EQ(result.best->installer, folder.path() / "b.run");
    // A higher version wins wherever it stands.
    const auto higher = add("a.zvupdate", "1.0.1", "a.run");
    result = scan();
    EXPECT_EQ(result.best->manifest, higher);
    EXPECT_TRUE(result.rejected.empty());
    // Numbers, not texts: 0.10.0 is newer than 0.9.1.
    EXPECT_EQ(scan_update_folder(folder.path(), "0.10.0", key).best->manifest, higher);
}

TEST_F(FolderScanTest, NotNewerIsPassedOverBeforeItsInstaller) {
    // gone.run is never written: if the installer were looked for before the versions are
    // compared, both updates would be listed as rejected.
    auto same = folder.manifest_of("gone.run", "x", "0.9.1");
    folder.add_update("same.zvupdate", same);
    auto older = folder.manifest_of("gone.run", "x", "0.1.0");
    folder.add_update("older.zvupdate", older);
    const auto result = scan();
    EXPECT_FALSE(result.best);
    EXPECT_TRUE(result.rejected.empty());
}

TEST_F(FolderScanTest, RejectsEachFaultWithItsReasonInNameOrder) {
    // Sorts after all the faulty files, so in name order it is reached only if none of them stops
    // the scan.
    const auto good = add("m.zvupdate", "1.0.0", "m.run");

    folder.add_update("a-missing.zvupdate", folder.manifest_of("absent.run", "x", "1.0.0"));
    // The manifest describes five bytes and the file holds six; short.run below holds four. Either
    // way the text is the same as for a wrong digest.
    auto longer = folder.manifest_of("long.run", "12345", "1.0.0");
    folder.write("long.run", "123456");
    folder.add_update("b-size.zvupdate", longer);
    auto shorter = folder.manifest_of("short.run", "12345", "1.0.0");
    folder.write("short.run", "1234");
    folder.add_update("c-size.zvupdate", shorter);
    // The length is right and only the last byte differs, so the digest alone can tell.
    auto digest = folder.manifest_of("digest.run", "12345", "1.0.0");
    folder.write("digest.run", "12346");
    folder.add_update("d-digest.zvupdate", digest);
    // A good payload in a well-formed envelope, but signed with another key.
    folder.write("e-signature.zvupdate",
                 signing::TestSigner(9).envelope(update_format, folder.payload_of(good)));
    folder.write("f-utf8.zvupdate", "\xff\xfe");
    // One byte over the largest size allowed.
    folder.write("g-big.zvupdate", std::string(max_update_file_size + 1, ' '));
    fs::create_directory(folder.path() / "h-folder.zvupdate");
    // Opening a FIFO for reading normally waits for a writer. None comes here, so a scan that
    // opened one that way would hang.
    ASSERT_EQ(mkfifo((folder.path() / "i-fifo.zvupdate").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((folder.path() / "fifo.run").c_str(), 0600), 0);
    // The manifest describes an empty installer, so the size need not give the FIFO away; it is
    // reported as absent.
    folder.add_update("j-fifo-installer.zvupdate", folder.manifest_of("fifo.run", "", "1.0.0"));
    // This name is not valid UTF-8. The report shows the bad byte as U+FFFD, so its line stays
    // valid text.
    folder.write("k-\xff.zvupdate", "x");

    const auto result = scan();
    ASSERT_TRUE(result.best);
    EXPECT_EQ(result.best->manifest, good);
    const std::vector<std::string> expected = {
        "a-missing.zvupdate: ملف المثبّت «absent.run» غير موجود في المجلد",
        "b-size.zvupdate: ملف المثبّت «long.run» لا يطابق ملف التحديث (تالف أو مُعدَّل)",
        "c-size.zvupdate: ملف المثبّت «short.run» لا يطابق ملف التحديث (تالف أو مُعدَّل)",
        "d-digest.zvupdate: ملف المثبّت «digest.run» لا يطابق ملف التحديث (تالف أو مُعدَّل)",
        "e-signature.zvupdate: " + std::string(bad_signature_text),
        "f-utf8.zvupdate: stream did not contain valid UTF-8",
        "g-big.zvupdate: " + std::string(not_an_update_text),
        "h-folder.zvupdate: Is a directory",
        "i-fifo.zvupdate: " + std::string(not_an_update_text),
        "j-fifo-installer.zvupdate: ملف المثبّت «fifo.run» غير موجود في المجلد",
        "k-\xEF\xBF\xBD.zvupdate: " + std::string(not_an_update_text),
    };
    // The whole list is compared, so an extra or misplaced line fails as well.
    EXPECT_EQ(result.rejected, expected);
}

TEST_F(FolderScanTest, DigestsCompareWithoutLetterCase) {
    auto manifest = folder.add_installer("up.run", "data", "1.0.0");
    // Changed before the envelope is signed, so the signature covers the upper-case digest and
    // only the comparison with the installer is put to the test.
    for (char& c : manifest.sha256)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    folder.add_update("up.zvupdate", manifest);
    const auto result = scan();
    ASSERT_TRUE(result.best);
    // The manifest keeps the file's own letters.
    EXPECT_EQ(result.best->manifest.sha256, manifest.sha256);
}

}  // namespace
}  // namespace zorv::updater
