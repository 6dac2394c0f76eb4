#include "app/args.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace zorv::app {
namespace {

// A call's message read with its "args" nested, against reading the message
// plainly and then its "args" text on its own, as a command would: the same
// message members and errors, and the same arguments, the very bytes of the
// message, whenever the nested reading gives them.
TEST(ArgsNested, ReadsTheArgumentsAsTheirOwnTextReadsInOnePass) {
    struct Case {
        std::string_view what;
        std::string message;
        bool nested;  // whether the one pass gives the arguments
    };
    const Case cases[] = {
        {"arguments after the command", R"({"cmd":"c","args":{"a":1,"b":[1,{"x":"}"}],"c":"\"{"}})",
         true},
        {"arguments first", R"({"args":{"a":1},"cmd":"c"})", true},
        {"spaces everywhere", " { \"cmd\" : \"c\" , \"args\" : { \"a\" : 1 , \"b\" : { } } } ",
         true},
        {"no arguments", R"({"cmd":"c","args":{}})", true},
        {"an escaped key", R"({"args":{"\u0061":1,"a":2}})", true},
        {"arguments given twice: the last counts", R"({"args":{"a":1},"args":{"b":2}})", true},
        {"the last of twice no object", R"({"args":{"a":1},"args":[1]})", false},
        {"arguments no object", R"({"cmd":"c","args":5})", false},
        {"no arguments given", R"({"cmd":"c"})", false},
        {"a message no object", R"([{"args":{"a":1}}])", false},
        // The message is whole but its arguments are not: left to the command.
        {"a key without its colon", R"({"cmd":"c","args":{"a" 1}})", false},
        {"a key no text", R"({"args":{1:2}})", false},
        {"a trailing comma within", R"({"args":{"a":1,}})", false},
        {"a value missing within", R"({"args":{"a":}})", false},
        // Malformed words that hold brackets or quotation marks, which the
        // plain reading's scan takes for structure.
        {"a word holding a bracket and a quotation mark",
         R"({"cmd":"c","args":{"project":p{"x},"args":{"a":1}})", false},
        {"a word holding a list's bracket", R"({"args":{"a":x[1,"b":2}})", false},
        // Faults of the message itself.
        {"a trailing comma after", R"({"args":{"a":1},})", false},
        {"brackets crossed within", R"({"args":{"a":[1}})", false},
        {"text after the message", R"({"args":{}} x)", false},
        {"the message cut short", R"({"cmd":"c","args":{"a":[1,2)", false},
        {"a string cut short within", R"({"args":{"a":"x})", false},
        {"no message", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto plain = Args::parse("zorv-ipc", c.message);
        const auto one_pass = Args::parse("zorv-ipc", c.message, "args");
        ASSERT_EQ(one_pass.has_value(), plain.has_value());
        if (!plain) {
            EXPECT_EQ(one_pass.error(), plain.error());
            continue;
        }
        for (const std::string_view key : {"cmd", "args", "a"}) {
            EXPECT_EQ(one_pass->raw(key), plain->raw(key));
            EXPECT_EQ(one_pass->given(key), plain->given(key));
        }
        const auto nested = one_pass->nested("args", "calculate");
        ASSERT_EQ(nested.has_value(), c.nested);
        if (!nested) continue;
        const auto own = Args::parse("calculate", *plain->raw("args"));
        ASSERT_TRUE(own.has_value());
        EXPECT_EQ(nested->command(), "calculate");
        for (const std::string_view key : {"a", "b", "c", "x"}) {
            const auto raw = nested->raw(key);
            ASSERT_EQ(raw.has_value(), own->raw(key).has_value()) << key;
            EXPECT_EQ(nested->given(key), own->given(key)) << key;
            if (!raw) continue;
            // The same bytes of the message, not a copy.
            EXPECT_EQ(raw->data(), own->raw(key)->data()) << key;
            EXPECT_EQ(raw->size(), own->raw(key)->size()) << key;
        }
    }
}

}  // namespace
}  // namespace zorv::app
