/*
 * Checks the path of a password reset file from signed text to accepted data: a payload is built
 * from ResetData, signed and wrapped by the test signer, then verified against a key, a device and
 * a day. The fixture holds one valid set of data and a fixed day, and the field cases alter a copy
 * of it, so a refusal comes from the change made. The remaining tests cover how a device code is
 * derived from a machine id, shown and read back, that the current day is counted in UTC, and that
 * the built-in key parses.
 */
#include "accounts/reset_file.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <functional>

#include "support/temp_home.hpp"
#include "support/test_signer.hpp"
#include "text/civil_date.hpp"

namespace zorv::accounts {
namespace {

std::string payload_of(const ResetData& d) {
    json::Writer writer;
    writer.begin_object();
    // The list holds pointers, so the strings are not copied. The first entry spells out std::pair
    // because a list of bare braces gives the compiler no element type to deduce; the other
    // entries take theirs from it.
    for (const auto& [key, value] : {std::pair{"kind", &d.kind},
                                     {"id", &d.id},
                                     {"machine", &d.machine},
                                     {"username", &d.username},
                                     {"issued", &d.issued},
                                     {"expires", &d.expires}}) {
        writer.key(key);
        writer.string(*value);
    }
    writer.end_object();
    return writer.take();
}

// Gives a second spelling of the same code, for the tests of lenient reading. The cast to unsigned
// char is needed because tolower is undefined for negative values, which a plain char can hold.
std::string lower_without_dashes(std::string code) {
    std::string out;
    for (char c : code) {
        if (c != '-') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

class ResetFile : public ::testing::Test {
  protected:
    // Members are initialised in the order of their declaration: key reads signer, and base reads
    // device, so neither may move above the member it uses.
    signing::TestSigner signer;
    signing::PublicKey key = signer.key();
    DeviceCode device = device_code_from_machine_id("0123456789abcdef0123456789abcdef\n");
    std::int64_t today = text::days_from_civil(2024, 5, 10);
    // Issued one day before today and expiring two days after it, so the unchanged data lies well
    // inside the limits that the cases push against.
    ResetData base{"admin_reset", "R-17", device.display(), "boss", "2024-05-09", "2024-05-12"};

    // Signs whatever data it is given, so the signature matches and a refusal comes from the
    // checks of the fields.
    std::expected<ResetData, std::string> verify(const ResetData& data) {
        return verify_reset_text(signer.envelope(reset_format, payload_of(data)), key, device,
                                 today);
    }
};

TEST_F(ResetFile, ValidFileGivesItsData) {
    EXPECT_EQ(verify(base).value(), base);
    // The code in the file ignores case and separators.
    ResetData loose = base;
    // Verification compares the code it reads from this text but returns the text as the file had
    // it: the leading space and the small letters are still there in the result.
    loose.machine = " " + lower_without_dashes(device.display());
    EXPECT_EQ(verify(loose).value(), loose);
}

TEST_F(ResetFile, EachCheckWithItsText) {
    // The refusal quotes the code of this device, not the one in the file, so the expected text is
    // built from the fixture's device.
    const std::string other_device =
        "ملف الاسترجاع هذا يخص جهازاً آخر. كود هذا الجهاز: " + device.display();
    struct Case {
        std::string_view name;
        std::function<void(ResetData&)> change;
        std::string text;  // empty: accepted
    };
    // The window counts both end days: issued on 2024-05-09, an expiry on 2024-05-15 makes 7 days
    // and passes, 2024-05-16 makes 8 and is refused. A file that expires today (2024-05-10) still
    // holds. An issue date one day ahead of today is accepted, two days ahead is taken as a slow
    // clock. Blank means blank in Unicode too: the bytes E3 80 80 are an ideographic space. A date
    // without leading zeros, such as 2024-5-9, is read, and the text repeats it as written.
    const Case cases[] = {
        {"kind case", [](ResetData& d) { d.kind = "Admin_Reset"; }, "نوع الملف غير صحيح"},
        {"blank id", [](ResetData& d) { d.id = "  "; }, "رقم الملف واسم المستخدم مطلوبان"},
        {"blank user", [](ResetData& d) { d.username = "\xE3\x80\x80"; },
         "رقم الملف واسم المستخدم مطلوبان"},
        {"bad machine", [](ResetData& d) { d.machine = "12345"; },
         "كود الجهاز في ملف الاسترجاع غير صحيح: «12345»"},
        {"no such date", [](ResetData& d) { d.issued = "2024-02-30"; },
         "تاريخ غير صحيح: «2024-02-30» (الصيغة المطلوبة YYYY-MM-DD)"},
        {"bad expiry", [](ResetData& d) { d.expires = "soon"; },
         "تاريخ غير صحيح: «soon» (الصيغة المطلوبة YYYY-MM-DD)"},
        {"seven days", [](ResetData& d) { d.expires = "2024-05-15"; }, ""},
        {"too long", [](ResetData& d) { d.expires = "2024-05-16"; },
         "صلاحية ملف الاسترجاع من يوم إلى 7 أيام"},
        {"expires before issue", [](ResetData& d) { d.expires = "2024-05-08"; },
         "صلاحية ملف الاسترجاع من يوم إلى 7 أيام"},
        {"other device", [](ResetData& d) { d.machine = "0000-0000-0000-0000"; }, other_device},
        {"expires today", [](ResetData& d) { d.issued = d.expires = "2024-05-10"; }, ""},
        {"expired", [](ResetData& d) { d.issued = d.expires = "2024-5-9"; },
         "انتهت صلاحية ملف الاسترجاع يوم 2024-5-9 — اطلب ملفاً جديداً"},
        {"issued tomorrow", [](ResetData& d) { d.issued = d.expires = "2024-05-11"; }, ""},
        {"clock behind", [](ResetData& d) { d.issued = d.expires = "2024-05-12"; },
         "تاريخ الجهاز يسبق تاريخ إصدار الملف — تحقّق من ساعة الجهاز"},
        // The order: the window is checked before the device, the device
        // before the dates against today, the kind before everything.
        {"too long on another device",
         [](ResetData& d) {
             // Expiry lies 52 days after the issue date of 2024-05-09, so two checks would fail
             // and the text tells which ran first.
             d.expires = "2024-06-30";
             d.machine = "0000-0000-0000-0000";
         },
         "صلاحية ملف الاسترجاع من يوم إلى 7 أيام"},
        {"expired on another device",
         [](ResetData& d) {
             // A window of one day passes the first check, so the wrong device is the next fault
             // met, although the file expired four months before today.
             d.issued = d.expires = "2024-01-01";
             d.machine = "0000-0000-0000-0000";
         },
         other_device},
        {"bad kind and expired",
         [](ResetData& d) {
             d.kind = "x";
             d.issued = d.expires = "2024-01-01";
         },
         "نوع الملف غير صحيح"},
    };
    for (const auto& c : cases) {
        // A new copy for each case, so the changes do not add up.
        ResetData data = base;
        c.change(data);
        const auto result = verify(data);
        if (c.text.empty()) {
            EXPECT_TRUE(result.has_value()) << c.name;
        } else {
            ASSERT_FALSE(result.has_value()) << c.name;
            EXPECT_EQ(result.error(), c.text) << c.name;
        }
    }
}

TEST_F(ResetFile, EnvelopeAndPayloadFaults) {
    const std::string not_recovery = "هذا ليس ملف استرجاع كلمة سر من ZORV";
    const std::string bad_signature = "توقيع ملف الاسترجاع غير صحيح (عُدّل الملف أو ليس أصلياً)";
    const std::string payload = payload_of(base);
    // One payload byte changed after signing, with the checks of the fields
    // still passing: only the signature catches it.
    std::string changed = payload;
    changed.replace(changed.find("boss"), 4, "bost");
    struct Case {
        std::string_view name;
        std::string text;
        std::string expected;
    };
    // Faults of form share one text: a foreign format tag, a missing or repeated key, a number
    // where text belongs, text after the payload. signer.envelope signs the faulty payload itself,
    // so in those cases the signature is not what refuses them; a signature that does not match
    // has its own text. A leading byte order mark and an unknown key, even with a nested value,
    // are accepted. The substr calls cut off the closing brace so that another key can be
    // appended.
    const Case cases[] = {
        {"changed payload byte",
         signing::TestSigner::envelope_with(reset_format, changed, signer.sign_hex(payload)),
         bad_signature},
        {"update file", signer.envelope("ZORV-Update-1", payload), not_recovery},
        {"not an envelope", "{}", not_recovery},
        {"BOM marks", "\xEF\xBB\xBF" + signer.envelope(reset_format, payload), ""},
        {"payload not an object", signer.envelope(reset_format, "[]"), not_recovery},
        {"username missing",
         signer.envelope(reset_format,
                         R"({"kind":"admin_reset","id":"1","machine":"x","issued":"2024-05-10",)"
                         R"("expires":"2024-05-10"})"),
         not_recovery},
        {"key twice",
         signer.envelope(reset_format, payload.substr(0, payload.size() - 1) + R"(,"id":"again"})"),
         not_recovery},
        {"number for a text",
         signer.envelope(reset_format, R"({"kind":"admin_reset","id":5,"machine":"x",)"
                                       R"("username":"boss","issued":"2024-05-10",)"
                                       R"("expires":"2024-05-10"})"),
         not_recovery},
        {"extra key",
         signer.envelope(reset_format,
                         payload.substr(0, payload.size() - 1) + R"(,"note":{"a":[1,2]}})"),
         ""},
        {"text after the payload", signer.envelope(reset_format, payload + " x"), not_recovery},
    };
    for (const auto& c : cases) {
        const auto result = verify_reset_text(c.text, key, device, today);
        if (c.expected.empty()) {
            EXPECT_TRUE(result.has_value()) << c.name;
        } else {
            ASSERT_FALSE(result.has_value()) << c.name;
            EXPECT_EQ(result.error(), c.expected) << c.name;
        }
    }
}

TEST(DeviceCode, DerivedShownAndRead) {
    const DeviceCode code = device_code_from_machine_id("0123456789abcdef0123456789abcdef");
    const std::string shown = code.display();
    // Four groups of four hex digits and three dashes make 19 characters. Group and dash repeat
    // every five, so the dashes are at indexes 4, 9 and 14, where i % 5 is 4.
    ASSERT_EQ(shown.size(), 19U);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (i % 5 == 4) {
            EXPECT_EQ(shown[i], '-');
        } else {
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(shown[i])) ||
                        (shown[i] >= 'A' && shown[i] <= 'F'))
                << shown;
        }
    }
    // The same machine id, with its line break, gives the same code; another gives another.
    EXPECT_EQ(device_code_from_machine_id("0123456789abcdef0123456789abcdef\n"), code);
    // Only the last digit of the id differs.
    EXPECT_NE(device_code_from_machine_id("0123456789abcdef0123456789abcdee"), code);

    EXPECT_EQ(read_device_code(shown).value(), code);
    EXPECT_EQ(read_device_code(lower_without_dashes(shown)).value(), code);
    // In turn: nothing at all, 12 digits, 18 digits, a letter beyond F, and underscores, which do
    // not count as separators. The text quotes the refused code unchanged.
    for (std::string_view bad : {"", "0000-0000-0000", "0000-0000-0000-0000-00",
                                 "000G-0000-0000-0000", "0000_0000_0000_0000"}) {
        EXPECT_EQ(read_device_code(bad).error(),
                  "كود الجهاز في ملف الاسترجاع غير صحيح: «" + std::string(bad) + "»");
    }
}

TEST(DeviceCode, ReadFromAFile) {
    zorv::testing::TempDir dir;
    const auto file = dir.path() / "machine-id";
    const std::string no_id = "تعذّر قراءة معرّف هذا الجهاز";
    EXPECT_EQ(device_code_from_file(file).error(), no_id);
    // A file with just a line break gives the same refusal as a missing one. The temporary stream
    // closes at the end of the statement, so the text is in the file before it is read, and
    // opening it again below replaces the old content.
    std::ofstream(file) << "\n";
    EXPECT_EQ(device_code_from_file(file).error(), no_id);
    std::ofstream(file) << "0123456789abcdef0123456789abcdef\n";
    EXPECT_EQ(device_code_from_file(file).value(),
              device_code_from_machine_id("0123456789abcdef0123456789abcdef"));
}

// The day is the UTC day whatever the time zone.
TEST(TodayDays, IsTheUtcDay) {
    const char* old = std::getenv("TZ");
    // Copied before setenv, which may invalidate the string that getenv returned. After that, old
    // is used only to tell whether TZ was set.
    const std::string saved = old ? old : "";
    setenv("TZ", "Asia/Kuwait", 1);  // three hours ahead of UTC
    tzset();
    // Midnight UTC may pass during the test, so the result is held between the day before the call
    // and the day after it rather than compared with one reading.
    const auto before = std::chrono::system_clock::now();
    const std::int64_t today = today_days();
    const auto after = std::chrono::system_clock::now();
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    // The zone belongs to the whole process, so it is put back and read again for the tests that
    // follow.
    tzset();
    const auto utc_day = [](auto time) {
        return std::chrono::floor<std::chrono::days>(time).time_since_epoch().count();
    };
    EXPECT_GE(today, utc_day(before));
    EXPECT_LE(today, utc_day(after));
}

TEST(RecoveryKey, CompiledInKeyParses) {
    EXPECT_NO_THROW(recovery_public_key());
}

}  // namespace
}  // namespace zorv::accounts
