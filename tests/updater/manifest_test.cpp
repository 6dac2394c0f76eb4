/*
 * Checks the steps by which an update file becomes a manifest: parsing the payload, checking the
 * rules its fields must keep, and reading a whole signed file. The first two are tried alone, on
 * payload texts and on manifest values, so that a fault can be placed. read_update_file is then
 * given whole file texts and must report a fault in the envelope, signature, payload or rules. The
 * tests share one valid manifest, and many cases change a single field in a copy of it.
 */
#include "updater/manifest.hpp"

#include <gtest/gtest.h>

#include "support/update_files.hpp"

namespace zorv::updater {
namespace {

using testing::UpdateFolder;

// The values stand in the order of the array form: kind, version, released, setup, sha256, size,
// notes. The short digest is enough, as the rules accept it and no installer is compared with it
// here.
const UpdateManifest full{"update", "1.2.3", "2024-01-05", "setup.run", "AB12", 42, "n"};

TEST(ManifestPayload, ReadsBothFormsWithTheirRules) {
    // Missing notes read as empty text, so the forms without them expect this manifest.
    UpdateManifest no_notes = full;
    no_notes.notes.clear();
    UpdateManifest big = no_notes;
    // The largest 64-bit value. One more must be refused and not wrap round to 0.
    big.size = 18446744073709551615ULL;
    UpdateManifest zero = no_notes;
    zero.size = 0;
    // The text ends in 42. Cases cut those two characters off and put another number there, so
    // "0]" in their place gives the same array with size 0.
    const std::string fields6 = R"("update","1.2.3","2024-01-05","setup.run","AB12",42)";
    struct Case {
        std::string name;
        std::string payload;
        std::optional<UpdateManifest> manifest;
    };
    // The array form may leave out the notes, but five or eight items fail, and so does null for
    // notes. The object form skips unknown keys with whatever they hold, yet refuses a second
    // "kind". Blanks and line ends may follow the value, other text may not. A size is written in
    // plain digits: 1.0 and 1e3 are refused although both are whole numbers.
    const Case cases[] = {
        {"written", UpdateFolder::payload_of(full), full},
        {"any order, other keys skipped",
         R"({"notes":"n","size":42,"x":{"deep":[null]},"sha256":"AB12","setup":"setup.run","released":"2024-01-05","version":"1.2.3","kind":"update"})",
         full},
        {"no notes",
         R"({"kind":"update","version":"1.2.3","released":"2024-01-05","setup":"setup.run","sha256":"AB12","size":42})",
         no_notes},
        {"array of six", "[" + fields6 + "]", no_notes},
        {"array of seven", "[" + fields6 + ",\"n\"] \r\n", full},
        {"largest size", "[" + fields6.substr(0, fields6.size() - 2) + "18446744073709551615]",
         big},
        {"size 0", "[" + fields6.substr(0, fields6.size() - 2) + "0]", zero},
        {"array of five", R"(["update","1.2.3","2024-01-05","setup.run","AB12"])", std::nullopt},
        {"array of eight", "[" + fields6 + ",\"n\",\"x\"]", std::nullopt},
        {"null notes", "[" + fields6 + ",null]", std::nullopt},
        {"size too large", "[" + fields6.substr(0, fields6.size() - 2) + "18446744073709551616]",
         std::nullopt},
        {"size negative", "[" + fields6.substr(0, fields6.size() - 2) + "-1]", std::nullopt},
        {"size with fraction", "[" + fields6.substr(0, fields6.size() - 2) + "1.0]", std::nullopt},
        {"size with exponent", "[" + fields6.substr(0, fields6.size() - 2) + "1e3]", std::nullopt},
        {"size as text", "[" + fields6.substr(0, fields6.size() - 2) + "\"42\"]", std::nullopt},
        {"missing size",
         R"({"kind":"update","version":"1.2.3","released":"2024-01-05","setup":"setup.run","sha256":"AB12"})",
         std::nullopt},
        {"kind twice",
         R"({"kind":"update","kind":"update","version":"1.2.3","released":"2024-01-05","setup":"setup.run","sha256":"AB12","size":42})",
         std::nullopt},
        {"text as number",
         R"({"kind":"update","version":1,"released":"2024-01-05","setup":"setup.run","sha256":"AB12","size":42})",
         std::nullopt},
        {"byte-order mark", "\xEF\xBB\xBF" + UpdateFolder::payload_of(full), std::nullopt},
        {"text after", UpdateFolder::payload_of(full) + " x", std::nullopt},
        {"trailing comma", "[" + fields6 + ",]", std::nullopt},
        {"a string", "\"update\"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_update_manifest(c.payload), c.manifest) << c.name;
}

TEST(ManifestRules, FirstBrokenRuleGivesItsMessage) {
    // Applies a change to a copy, so `full` stays valid for the other cases. The generic parameter
    // lets each case pass its own lambda.
    const auto with = [](auto change) {
        UpdateManifest m = full;
        change(m);
        return m;
    };
    // The blanks inside the quotes belong to the value under test, which the message repeats
    // untrimmed. The date fails because February 2024 has only 29 days.
    const std::string date_text = "تاريخ غير صحيح: « 2024-02-30 » (الصيغة المطلوبة YYYY-MM-DD)";
    struct Case {
        std::string name;
        UpdateManifest manifest;
        std::string error;  // empty: accepted
    };
    // No suffix is passed to the check, and .run is then required in any letter case. The NUL case
    // gives its length, 10, because a string made from the bare literal would end at "evil" and be
    // refused for its missing suffix instead.
    const Case cases[] = {
        {"valid", full, ""},
        {"upper-case suffix", with([](auto& m) { m.setup = "Setup.RUN"; }), ""},
        {"only the suffix", with([](auto& m) { m.setup = ".run"; }), ""},
        {"kind first", with([](auto& m) {
             // Two faults at once: the message must be the one for the kind, so kind is checked
             // before setup. A capital letter is enough to make the kind wrong.
             m.kind = "Update";
             m.setup = "x";
         }),
         std::string(bad_manifest_text)},
        {"bad version", with([](auto& m) { m.version = "1.2"; }), std::string(bad_manifest_text)},
        {"spaced version", with([](auto& m) { m.version = " 1.2.3"; }), ""},
        {"backslash", with([](auto& m) { m.setup = "a\\setup.run"; }), std::string(bad_setup_text)},
        {"slash", with([](auto& m) { m.setup = "a/setup.run"; }), std::string(bad_setup_text)},
        {"colon", with([](auto& m) { m.setup = "c:setup.run"; }), std::string(bad_setup_text)},
        {"two dots", with([](auto& m) { m.setup = "a..b.run"; }), std::string(bad_setup_text)},
        {"Windows installer here", with([](auto& m) { m.setup = "setup.exe"; }),
         std::string(bad_setup_text)},
        {"space after suffix", with([](auto& m) { m.setup = "setup.run "; }),
         std::string(bad_setup_text)},
        {"empty", with([](auto& m) { m.setup = ""; }), std::string(bad_setup_text)},
        // A NUL would end the name at the system call: another file would be run.
        {"NUL", with([](auto& m) { m.setup = std::string("evil\0x.run", 10); }),
         std::string(bad_setup_text)},
        {"line break", with([](auto& m) { m.setup = "a\nb.run"; }), std::string(bad_setup_text)},
        {"DEL", with([](auto& m) { m.setup = "a\x7f.run"; }), std::string(bad_setup_text)},
        {"setup before date", with([](auto& m) {
             // Two faults again: an empty setup is reported before a bad date.
             m.setup = "";
             m.released = "x";
         }),
         std::string(bad_setup_text)},
        {"bad date quoted as written", with([](auto& m) { m.released = " 2024-02-30 "; }),
         date_text},
        {"loose date", with([](auto& m) { m.released = "+2024-1-5"; }), ""},
    };
    for (const auto& c : cases) {
        const auto checked = check_manifest(c.manifest);
        EXPECT_EQ(checked ? "" : checked.error(), c.error) << c.name;
    }
}

TEST(ManifestRules, WindowsInstallersEndInExe) {
    UpdateManifest m = full;
    // The suffix is passed in, so the Windows rule does not depend on the system the test runs on.
    // Only setup changes between rounds; the other fields stay valid.
    for (const char* setup : {"setup.exe", "Setup.EXE", ".exe"}) {
        m.setup = setup;
        EXPECT_TRUE(check_manifest(m, windows_installer_suffix)) << setup;
    }
    for (const char* setup : {"setup.msi", "setup.run", "setup.exe "}) {
        m.setup = setup;
        EXPECT_EQ(check_manifest(m, windows_installer_suffix).error(), bad_setup_text) << setup;
    }
}

TEST(UpdateFileText, EachFaultHasItsMessage) {
    const auto signer = signing::TestSigner::rfc8032_test1();
    const auto key = signer.key();
    const std::string payload = UpdateFolder::payload_of(full);
    UpdateManifest bad_kind = full;
    // Still parses as a manifest, so only the rules can refuse it, after the signature has been
    // accepted.
    bad_kind.kind = "Update";
    struct Case {
        std::string name;
        std::string text;
        std::string error;  // empty: accepted
    };
    // A valid signature does not help an envelope with another format tag or a payload that is no
    // manifest; both get the text for a file that is not an update. A signature that is too short
    // is reported like one from another signer.
    const Case cases[] = {
        {"valid", signer.envelope(update_format, payload), ""},
        {"recovery file tag", signer.envelope("ZORV-AdminReset-1", payload),
         std::string(not_an_update_text)},
        {"not an envelope", "{}", std::string(not_an_update_text)},
        {"other signer", signing::TestSigner(9).envelope(update_format, payload),
         std::string(bad_signature_text)},
        {"short signature", signing::TestSigner::envelope_with(update_format, payload, "00"),
         std::string(bad_signature_text)},
        {"payload no manifest", signer.envelope(update_format, R"({"kind":"update"})"),
         std::string(not_an_update_text)},
        {"manifest refused", signer.envelope(update_format, UpdateFolder::payload_of(bad_kind)),
         std::string(bad_manifest_text)},
    };
    for (const auto& c : cases) {
        const auto read = read_update_file(c.text, key);
        EXPECT_EQ(read ? "" : read.error(), c.error) << c.name;
        // Being accepted is not enough: the manifest must come out of the envelope with all its
        // fields unchanged.
        if (read) {
            EXPECT_EQ(*read, full);
        }
    }
}

}  // namespace
}  // namespace zorv::updater
