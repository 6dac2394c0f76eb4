/*
 * Checks how a call's JSON text is split into arguments and how the outcome is put into a reply.
 * Most tests hand dispatcher a command name and a text; small registered commands read their
 * arguments one by one and echo them, so a wrong value or a wrong order of checks shows in the
 * answer. Error texts are compared whole, wording and columns included. The last test uses no
 * dispatcher and checks the wrapping of replies alone.
 */
#include "app/dispatcher.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/fake_host.hpp"
#include "json/writer.hpp"
#include "model/project_json.hpp"

namespace zorv::app {
namespace {

// A dispatcher with a few commands that echo what they read.
class DispatcherTest : public ::testing::Test {
  protected:
    // Each command returns at its first failed read, so the order of the reads in its body decides
    // which fault answers when several arguments are bad.
    DispatcherTest() {
        dispatcher.add("login", [](const Args& args) -> Reply {
            auto username = args.text("username");
            if (!username) return std::unexpected(username.error());
            auto password = args.text("password");
            if (!password) return std::unexpected(password.error());
            return "\"" + *username + "/" + *password + "\"";
        });
        dispatcher.add("numbers", [](const Args& args) -> Reply {
            auto id = args.integer("id");
            if (!id) return std::unexpected(id.error());
            auto keep = args.count("keep");
            if (!keep) return std::unexpected(keep.error());
            auto on = args.yes_no("auto");
            if (!on) return std::unexpected(on.error());
            auto file = args.text_or_null("file");
            if (!file) return std::unexpected(file.error());
            return std::to_string(*id) + "," + std::to_string(*keep) + "," + (*on ? "t" : "f") +
                   "," + file->value_or("none");
        });
        // The project is written back from its parsed form, so a test can read the answer to learn
        // which values were kept.
        dispatcher.add("calculate", [](const Args& args) -> Reply {
            auto project = args.project();
            if (!project) return std::unexpected(project.error());
            return model::write_project(*project);
        });
    }

    // host must stay above dispatcher, since members are built in the order they are declared and
    // dispatcher is given host.
    testing::FakeHost host;
    Dispatcher dispatcher{host};
};

TEST_F(DispatcherTest, NamesMatchExactly) {
    EXPECT_EQ(dispatcher.call("Login", "{}").error(), "Command Login not found");
    EXPECT_EQ(dispatcher.call("login ", "{}").error(), "Command login  not found");
    EXPECT_EQ(dispatcher.call("login", R"({"username":"a","password":"b","extra":[1]})").value(),
              "\"a/b\"");
}

TEST_F(DispatcherTest, ArgumentsAreReadInOrderAndTheFirstFaultAnswers) {
    // The integer cases sit one step past the range: 9223372036854775808 is 2^63, while an i64
    // ends at 2^63 - 1, and 4294967296 is 2^32, while a u32 ends at 2^32 - 1. A number written
    // with a point or an exponent counts as floating point even when its value is whole, so 1e2 is
    // refused as 100.0.
    const struct {
        const char* name;
        const char* args;
        const char* error;
    } cases[] = {
        {"login", "{}",
         "invalid args `username` for command `login`: command login missing required key "
         "username"},
        {"login", R"({"username":"a"})",
         "invalid args `password` for command `login`: command login missing required key "
         "password"},
        {"login", R"({"username":null,"password":"x"})",
         "invalid args `username` for command `login`: invalid type: null, expected a string"},
        {"numbers", R"({"id":"5"})",
         R"(invalid args `id` for command `numbers`: invalid type: string "5", expected i64)"},
        {"numbers", R"({"id":3.0})",
         "invalid args `id` for command `numbers`: invalid type: floating point `3.0`, expected "
         "i64"},
        {"numbers", R"({"id":9223372036854775808})",
         "invalid args `id` for command `numbers`: invalid value: integer `9223372036854775808`, "
         "expected i64"},
        {"numbers", R"({"id":1,"keep":-1})",
         "invalid args `keep` for command `numbers`: invalid value: integer `-1`, expected u32"},
        {"numbers", R"({"id":1,"keep":4294967296})",
         "invalid args `keep` for command `numbers`: invalid value: integer `4294967296`, expected "
         "u32"},
        {"numbers", R"({"id":1,"keep":1e2})",
         "invalid args `keep` for command `numbers`: invalid type: floating point `100.0`, "
         "expected u32"},
        {"numbers", R"({"id":1,"keep":3,"auto":1})",
         "invalid args `auto` for command `numbers`: invalid type: integer `1`, expected a "
         "boolean"},
        {"numbers", R"({"id":1,"keep":3,"auto":true,"file":7})",
         "invalid args `file` for command `numbers`: invalid type: integer `7`, expected a string"},
    };
    for (const auto& c : cases) {
        const auto reply = dispatcher.call(c.name, c.args);
        ASSERT_FALSE(reply) << c.args;
        EXPECT_EQ(reply.error(), c.error);
    }
    EXPECT_EQ(
        dispatcher.call("numbers", R"({"id":-9223372036854775808,"keep":4294967295,"auto":false})")
            .value(),
        "-9223372036854775808,4294967295,f,none");
    EXPECT_EQ(dispatcher.call("numbers", R"({"id":1,"keep":0,"auto":true,"file":null})").value(),
              "1,0,t,none");
    EXPECT_EQ(dispatcher.call("numbers", R"({"file":"x","id":2,"keep":1,"auto":true})").value(),
              "2,1,t,x");
}

TEST_F(DispatcherTest, ProjectArgumentsReadAsParsedValues) {
    EXPECT_EQ(dispatcher.call("calculate", "{}").error(),
              "invalid args `project` for command `calculate`: command calculate missing required "
              "key project");
    EXPECT_EQ(
        dispatcher.call("calculate", R"({"project":{"info":"x"}})").error(),
        "invalid args `project` for command `calculate`: invalid type: string \"x\", expected "
        "struct ProjectInfo");
    // A blockwork row given as an array is read by position. The number 1 stands where the first
    // text is expected, so the type fault answers before the length does.
    EXPECT_EQ(
        dispatcher.call("calculate", R"({"project":{"blockwork":[[1,2,3,4,5,6,7,8]]}})").error(),
        "invalid args `project` for command `calculate`: invalid type: integer `1`, expected a "
        "string");
    // With texts in the first four places the types no longer fail, and the row is refused for its
    // eight values instead.
    EXPECT_EQ(dispatcher.call("calculate", R"({"project":{"blockwork":[["","","","",1,2,3,4]]}})")
                  .error(),
              "invalid args `project` for command `calculate`: invalid length 8, expected fewer "
              "elements in array");
    // A repeated key keeps its last value, in the project and among the arguments.
    auto reply = dispatcher.call(
        "calculate",
        R"({"project":{"info":{"name":"a","name":"b"}},"project":{"info":{"name":"c","name":"d"}}})");
    ASSERT_TRUE(reply) << reply.error();
    auto project = model::read_project_text(std::move(*reply).join());
    ASSERT_TRUE(project);
    EXPECT_EQ(project->info.name, "d");
}

TEST_F(DispatcherTest, LongProjectListsReadAsParsedValuesToo) {
    // Long enough to be read in slices side by side; each repeated key
    // keeps its last value, the first of which is faulty.
    const auto misc = [](std::string_view at_700, std::string_view at_1200) {
        // Builds 2000 rows, numbered from 0, all plain but the two handed in. A fault in row 1200
        // must not overtake one in row 700, however the list is split.
        std::string text = R"({"project":{"misc":[)";
        for (int row = 0; row < 2000; ++row) {
            if (row > 0) text += ',';
            text += row == 700    ? std::string(at_700)
                    : row == 1200 ? std::string(at_1200)
                                  : R"({"desc":"صف )" + std::to_string(row) + R"(","count":2})";
        }
        return text + "]}}";
    };
    // Row 700 ends with count as "x" and row 1200 holds true; both are faults, and the earlier row
    // answers.
    EXPECT_EQ(dispatcher.call("calculate", misc(R"({"count":1,"count":"x"})", R"({"count":true})"))
                  .error(),
              "invalid args `project` for command `calculate`: invalid type: string \"x\", "
              "expected f64");
    // Here the last count in row 700 is good, so its faulty first value is forgotten and row 1200
    // answers.
    EXPECT_EQ(
        dispatcher.call("calculate", misc(R"({"count":"x","count":1})", R"({"count":[]})")).error(),
        "invalid args `project` for command `calculate`: invalid type: sequence, expected "
        "f64");
    // A fault of syntax anywhere comes first, placed within the project.
    const auto trailing = misc(R"({"count":1,"count":2})", R"({"count":2,})");
    // Columns are counted from the start of the project's value, so the 11 characters before it
    // are taken off. find gives the comma's index from 0; adding 1 reaches the brace, and 1 more
    // turns the index into a column counted from 1.
    const std::size_t project_starts = std::string_view(R"({"project":)").size();
    EXPECT_EQ(dispatcher.call("calculate", trailing).error(),
              "trailing comma at line 1 column " +
                  std::to_string(trailing.find(",}") + 2 - project_starts));
    EXPECT_TRUE(dispatcher.call("calculate", misc(R"({"count":1,"count":2})", R"({})")));
}

TEST_F(DispatcherTest, MalformedArgumentsAnswerTheReadersText) {
    EXPECT_EQ(dispatcher.call("login", R"({"username":"a",})").error(),
              "trailing comma at line 1 column 17");
    // A value is checked when it is read, and its faults placed within it.
    EXPECT_EQ(dispatcher.call("calculate", R"({"project":{"x":1e999}})").error(),
              "number out of range at line 1 column 10");
    EXPECT_EQ(dispatcher.call("login", R"({"username":,"password":"x"})").error(),
              "expected value at line 1 column 13");
    EXPECT_EQ(dispatcher.call("login", R"({"username":"a\"b","password":"x\\"})").value(),
              R"("a"b/x\")");
    // The string isn't closed, so the end of the project's value can't be found; column 31 is the
    // length of the whole text, not a place within the project.
    EXPECT_EQ(dispatcher.call("calculate", R"({"project":{"info":{"name":"}]})").error(),
              "EOF while parsing a string at line 1 column 31");
}

// The owner of a call's text is told once, when the command says it has read
// all it needs, and only then; what the command reads after that is missing.
TEST_F(DispatcherTest, ACommandThatFinishesReadingLetsItsTextGo) {
    std::vector<std::string> seen;
    dispatcher.add("read_once", [&seen](Args& args) -> Reply {
        auto name = args.text("name");
        args.finish_reading();
        seen.push_back("finished");
        auto again = args.text("name");
        return "\"" + name.value() + "|" + (again ? *again : again.error()) + "\"";
    });
    const auto tell = [&seen] { seen.push_back("told"); };

    // The name read before finish_reading is still usable afterwards, while the second read
    // answers as if the key had not been sent.
    EXPECT_EQ(dispatcher.call("read_once", R"({"name":"a"})", tell).value(),
              "\"a|invalid args `name` for command `read_once`: command read_once missing "
              "required key name\"");
    // "told" comes first because the owner is called from inside finish_reading, before the
    // command goes on.
    EXPECT_EQ(seen, (std::vector<std::string>{"told", "finished"}));

    // Commands that never finish reading, calls that reach no command: no word.
    seen.clear();
    EXPECT_TRUE(dispatcher.call("login", R"({"username":"a","password":"b"})", tell));
    EXPECT_FALSE(dispatcher.call("missing", "{}", tell));
    EXPECT_FALSE(dispatcher.call("read_once", "{", tell));
    EXPECT_TRUE(seen.empty());
}

// The tools send a reply in its parts, the page and HTTP in one string:
// both carry the same bytes.
TEST(ReplyEnvelope, InPartsAndInOneStringAlike) {
    json::TextParts parted;
    // The held text has 11 characters, cut into pieces of 6 and 5: [[1,2] and ,[3]]. Neither is
    // valid JSON alone, so they must be joined with nothing between.
    const auto list = parted.hold("[[1,2],[3]]");
    parted.add(list, 0, 6);
    parted.add(list, 6, 5);
    struct Case {
        Reply reply;
        std::string envelope;
    };
    // A value goes into the envelope as it is, so an empty one gives {"ok":}, while an error is
    // plain text and gets its quotes and line break escaped.
    const Case cases[] = {
        {null_reply(), R"({"ok":null})"},
        {std::string(), R"({"ok":})"},
        {parted, R"({"ok":[[1,2],[3]]})"},
        {std::unexpected("\"مسار\" غير صحيح\n"), R"({"err":"\"مسار\" غير صحيح\n"})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reply_envelope(c.reply), c.envelope);
        EXPECT_EQ(reply_envelope_parts(c.reply), c.envelope);
        // and the value is found again in the envelope, an error's never
        const auto value = envelope_value(c.envelope);
        EXPECT_EQ(value.has_value(), c.reply.has_value()) << c.envelope;
        if (value) {
            EXPECT_EQ(*value, json::TextParts(*c.reply).join()) << c.envelope;
        }
    }
}

}  // namespace
}  // namespace zorv::app
