/*
 * Sends the import commands JSON arguments built around raw CSV texts or an office name and
 * compares the answers as text, a refusal reading as "ERR: " and its message. The apply and run
 * tests look only at answers. The profile tests also reach past the commands into the settings
 * store: they plant a list under import_profiles, call the list or save command, then read the
 * stored text back. That separates what a command says from what it leaves in the database.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/commands_fixture.hpp"
#include "json/value.hpp"
#include "json/writer.hpp"
#include "platform/files.hpp"

namespace zorv::app {
namespace {

constexpr const char* view_only = "ERR: حسابك للاطلاع فقط — اطلب من المدير صلاحية التعديل";
constexpr const char* name_the_office = "ERR: اكتب اسم المكتب لحفظ القالب";

std::string fixture(const char* name) {
    // A file that cannot be read gives an empty text and no failure here, so the trouble shows in
    // the assertions of the calling test.
    auto text =
        platform::read_file(std::string(ZORV_FIXTURES) + "/cad_export/two_floors/" + name, 1 << 20);
    return text ? *text : std::string();
}

// Import arguments for an empty project and the given CSV texts.
std::string import_args(std::string_view quantities, std::string_view tables,
                        std::string_view project = "{}") {
    // The project goes in as raw JSON, which lets an earlier answer be passed back unchanged,
    // while the CSV texts are quoted because their line breaks and quotation marks would end the
    // JSON string.
    std::string args = R"({"project":)" + std::string(project) + R"(,"input":{"quantities":)";
    json::append_quoted(args, quantities);
    args += R"(,"tables":)";
    json::append_quoted(args, tables);
    return args + "}}";
}

std::string saved_args(std::string_view office) {
    std::string args = R"({"saved":{"profile":{"office":)";
    json::append_quoted(args, office);
    return args + R"(},"templates":[]}})";
}

// The offices of a profile list in list order, or the answer when it is no list.
std::vector<std::string> offices(const std::string& answer_text) {
    // An answer that is no array comes back as the single name, so a refusal appears in full in
    // the failed comparison.
    const auto value = json::parse_value(answer_text);
    if (!value || value->kind() != json::Value::Kind::array) return {answer_text};
    std::vector<std::string> names;
    // Entries must hold profile.office as a string, since both lookups are followed unchecked.
    for (const auto& entry : value->items())
        names.push_back(entry.find("profile")->find("office")->as_string());
    return names;
}

class ImportCommands : public testing::CommandsTest {
  protected:
    std::optional<std::string> setting(std::string_view key) {
        auto text =
            application->state().db.with([&](store::Store& s) { return s.get_setting(key); });
        // There are two results to get through, that of reaching the database and that of the
        // read, before the optional value. A failure of either gives nullopt, the same as an
        // absent key.
        return text && *text ? **text : std::nullopt;
    }
    void store_setting(std::string_view key, std::string_view text) {
        auto done =
            application->state().db.with([&](store::Store& s) { return s.set_setting(key, text); });
        // A failed assertion leaves only this helper; the calling test carries on.
        ASSERT_TRUE(done && *done);
    }
};

TEST_F(ImportCommands, ApplyRefusesInOrderArgumentsThenTheAccountThenAFatalRun) {
    // The three bytes are a UTF-8 byte order mark with nothing after it, which the import counts
    // as an empty file.
    const std::string fatal = import_args("\xEF\xBB\xBF", "");
    struct Case {
        const char* who;
        std::string args;
        std::string expected;
    };
    // Rows carry more than one reason for refusal, and the expected text tells which check came
    // first. The first has a bad project and a bad input and names the project; the view account's
    // run is fatal too, yet the account is refused. In the last both files hold only the mark, and
    // tables_raw.csv is named.
    const Case cases[] = {
        {"nobody", R"({"project":[1],"input":"x"})",
         "ERR: invalid args `project` for command `import_apply`"},
        {"nobody", R"({"project":{},"input":"x"})",
         "ERR: invalid args `input` for command `import_apply`"},
        {"nobody", fatal, "ERR: يجب تسجيل الدخول أولاً"},
        {"view", fatal, view_only},
        {"eng", fatal, "ERR: quantities.csv: الملف فارغ"},
        {"eng", import_args("\xEF\xBB\xBF", "\xEF\xBB\xBF"), "ERR: tables_raw.csv: الملف فارغ"},
    };
    for (const auto& c : cases) {
        if (std::string_view(c.who) == "nobody")
            ASSERT_TRUE(call("logout"));
        else
            login_as(c.who);
        // Only the beginning is compared, because argument errors go on with details after the
        // command's name.
        EXPECT_EQ(answer("import_apply", c.args).substr(0, c.expected.size()), c.expected) << c.who;
    }
}

TEST_F(ImportCommands, RunPreviewsForAnyoneAndApplyingTwiceEqualsOnce) {
    const std::string args = import_args(fixture("quantities.csv"), fixture("tables_raw.csv"));
    ASSERT_TRUE(call("logout"));
    const std::string run = answer("import_run", args);
    ASSERT_TRUE(run.starts_with(R"({"plan":)")) << run;
    EXPECT_NE(run.find(R"("fatal":null)"), std::string::npos);
    // The preview must not depend on anything a previous run left behind.
    EXPECT_EQ(answer("import_run", args), run);

    login_as("eng");
    const std::string once = answer("import_apply", args);
    ASSERT_TRUE(once.starts_with("{")) << once;
    // Without this, an import that changed nothing would also pass the comparison of once and
    // twice.
    EXPECT_NE(once, answer("import_apply", import_args("", "")));
    // The first result is the project of the second import, so rows added again instead of matched
    // would show as a difference.
    const std::string twice = answer(
        "import_apply", import_args(fixture("quantities.csv"), fixture("tables_raw.csv"), once));
    EXPECT_EQ(twice, once);
}

TEST_F(ImportCommands, ASaveReplacesEveryEntryOfItsOfficeAndPutsItLast) {
    struct Case {
        std::vector<std::string> stored;  // saved first, in order
        std::string office;
        std::vector<std::string> expected;
    };
    // U+00A0, the no-break space, and U+200B, the zero-width space. The cases below show that the
    // first is trimmed when offices are compared and the second is not.
    const std::string nbsp = "\xC2\xA0", zwsp = "\xE2\x80\x8B";
    // Offices match by trimmed name with case kept: saving "A" over A, B, C gives B, C, A, while
    // "ABC" is added beside "abc". The entry saved last keeps its own spelling, so " X " replaces
    // "X" and stays " X ".
    const Case cases[] = {
        {{}, "مكتب", {"مكتب"}},
        {{"A", "B", "C"}, "A", {"B", "C", "A"}},
        {{"abc"}, "ABC", {"abc", "ABC"}},
        {{"X"}, " X ", {" X "}},
        {{"X"}, "X" + nbsp, {"X" + nbsp}},
        {{"X"}, "X" + zwsp, {"X", "X" + zwsp}},
    };
    for (const auto& c : cases) {
        // The cases share one database, so the list is emptied between them.
        store_setting("import_profiles", "[]");
        for (const auto& office : c.stored)
            ASSERT_TRUE(call("import_profile_save", saved_args(office)));
        const std::string saved = answer("import_profile_save", saved_args(c.office));
        EXPECT_EQ(offices(saved), c.expected) << c.office;
        // The save's answer, the list command and the stored text must agree byte for byte.
        EXPECT_EQ(answer("import_profiles"), saved);
        EXPECT_EQ(setting("import_profiles"), saved);
    }
}

TEST_F(ImportCommands, TwoStoredEntriesOfOneOfficeBothGo) {
    // Planted directly, because saving "A " through the command would already have removed "A".
    // Both match the office saved below, leaving B and then the new A.
    store_setting(
        "import_profiles",
        R"([{"profile":{"office":"A"},"templates":[]},{"profile":{"office":"B"},"templates":[]},)"
        R"({"profile":{"office":"A "},"templates":[]}])");
    EXPECT_EQ(offices(answer("import_profiles")), (std::vector<std::string>{"A", "B", "A "}));
    EXPECT_EQ(offices(answer("import_profile_save", saved_args("A"))),
              (std::vector<std::string>{"B", "A"}));
}

TEST_F(ImportCommands, SavingChecksTheAccountAfterTheArgumentAndBeforeTheOffice) {
    login_as("view");
    // The templates are missing, so the argument does not read, and that is reported even to an
    // account that may not save.
    EXPECT_TRUE(answer("import_profile_save", R"({"saved":{"profile":{}}})")
                    .starts_with("ERR: invalid args `saved` for command `import_profile_save`"));
    // A blank office sent by a viewer is answered with the account's refusal, which places that
    // check before the one on the name.
    EXPECT_EQ(answer("import_profile_save", saved_args(" ")), view_only);
    EXPECT_EQ(answer("import_profile_save", saved_args("مكتب")), view_only);
    EXPECT_EQ(setting("import_profiles"), std::nullopt);
    login_as("eng");
    EXPECT_EQ(answer("import_profile_save", saved_args("\xC2\xA0")), name_the_office);
    // A profile without an office still reads as an argument; it is refused afterwards for want of
    // a name.
    EXPECT_EQ(answer("import_profile_save", R"({"saved":{"profile":{},"templates":[]}})"),
              name_the_office);
    EXPECT_EQ(setting("import_profiles"), std::nullopt);
    EXPECT_EQ(answer("import_profiles"), "[]");
}

TEST_F(ImportCommands, AnUnreadableStoredListReadsEmptyAndIsKeptAsideAtTheNextSave) {
    // The 130 brackets added below are opened and not closed, so the reader has to give up on
    // deeply nested input without failing the program.
    std::string deep = R"([{"profile":{"office":"A"},"templates":[{"kind":"k","roles":[["h",)";
    for (int i = 0; i < 130; ++i)
        deep += "[";
    // One bad spot condemns the whole list. Besides broken JSON there are an object in place of
    // the list, missing templates, a null slab_t, office given twice, and the role "mark", which
    // is read only as "Mark".
    const std::string unreadable[] = {
        "not json",
        R"({"profile":{"office":"A"},"templates":[]})",
        R"([{"profile":{"office":"A"},"templates":[]}] x)",
        R"([{"profile":{"office":"A"}}])",
        R"([{"profile":{"office":"A","slab_t":null},"templates":[]}])",
        R"([{"profile":{"office":"A","office":"B"},"templates":[]}])",
        R"([{"profile":{"office":"A"},"templates":[{"kind":"k","roles":[["h","mark"]]}]}])",
        deep,
    };
    for (const auto& text : unreadable) {
        store_setting("import_profiles", text);
        EXPECT_EQ(answer("import_profiles"), "[]") << text;
        // Nothing is rescued from the unreadable text: only B is listed, even where an entry for A
        // could be made out.
        EXPECT_EQ(offices(answer("import_profile_save", saved_args("B"))),
                  std::vector<std::string>{"B"});
        // The old text is kept unaltered, and the one from the previous round is replaced.
        EXPECT_EQ(setting("import_profiles.bak"), text);
    }
}

TEST_F(ImportCommands, AStoredEntryIsReadWithDefaultsAndWithoutUnknownKeys) {
    // The template has no kind and the role is written as an object with a null value. Both read,
    // and the role is written back in its short form, "Mark".
    store_setting(
        "import_profiles",
        R"([{"profile":{"office":"A","extra":[1,{"x":2}]},"templates":[{"roles":[["h",{"Mark":null}]]}]}])");
    const std::string list = answer("import_profiles");
    EXPECT_EQ(list.find("extra"), std::string::npos);
    EXPECT_NE(list.find(R"("floor_map":[[)"), std::string::npos) << list;
    EXPECT_NE(list.find(R"("roles":[["h","Mark"]])"), std::string::npos) << list;
    EXPECT_EQ(offices(answer("import_profile_save", saved_args("B"))),
              (std::vector<std::string>{"A", "B"}));
    // No copy is set aside when the stored list could be read, even though saving drops its
    // unknown keys.
    EXPECT_EQ(setting("import_profiles.bak"), std::nullopt);
}

}  // namespace
}  // namespace zorv::app
