/*
 * Parses short JSON texts with parse_value and checks what the resulting value gives back: its key
 * order and lookups, the wording of found() for different kinds, the depth limit, and the compact
 * text that write_value makes of it. Every test starts from text, so parser and value are checked
 * together.
 */
#include "json/value.hpp"

#include <gtest/gtest.h>

namespace zorv::json {
namespace {

TEST(Value, ObjectKeysAreSortedByBytesAndTheLastRepeatWins) {
    auto value = parse_value(R"({"b":1,"a":2,"ب":3,"B":4,"a":5})");
    ASSERT_TRUE(value);
    // In UTF-8, B is 0x42, a is 0x61 and the Arabic letter starts with 0xD8, hence this order.
    EXPECT_EQ(value->keys(), (std::vector<std::string>{"B", "a", "b", "ب"}));
    ASSERT_NE(value->find("a"), nullptr);
    EXPECT_EQ(value->find("a")->as_unsigned(), 5U);
    EXPECT_EQ(value->find("c"), nullptr);
}

TEST(Value, NamesFoundValuesForErrorTexts) {
    const struct {
        std::string_view text;
        const char* found;
    } cases[] = {
        {"null", "null"},
        {"true", "boolean `true`"},
        {"5", "integer `5`"},
        {"-5", "integer `-5`"},
        {"5.0", "floating point `5.0`"},
        {"1e16", "floating point `10000000000000000.0`"},
        {R"("x")", R"(string "x")"},
        {R"("a\"b\n\u0001")", R"(string "a\"b\n\u{1}")"},
        {"[]", "sequence"},
        {"{}", "map"},
    };
    for (const auto& c : cases) {
        auto value = parse_value(c.text);
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(value->found(), c.found) << c.text;
    }
}

TEST(Value, NestingIsCappedAt128) {
    const auto nested = [](std::size_t depth) {
        return std::string(depth, '[') + std::string(depth, ']');
    };
    EXPECT_TRUE(parse_value(nested(127)));
    auto too_deep = parse_value(nested(128));
    ASSERT_FALSE(too_deep);
    // The 128th opening bracket stands at column 128, so parsing stops there, before any closing
    // bracket is read.
    EXPECT_EQ(too_deep.error().text(), "recursion limit exceeded at line 1 column 128");
    // A million levels fail the same way without exhausting the stack.
    EXPECT_FALSE(parse_value(nested(1'000'000)));
}

TEST(Value, WritesBackCompactly) {
    auto value = parse_value(R"( { "z" : [ 1 , -2 , 2.5 , "t" ] , "a" : { } , "n" : null } )");
    ASSERT_TRUE(value);
    Writer w;
    write_value(w, *value);
    EXPECT_EQ(w.text(), R"({"a":{},"n":null,"z":[1,-2,2.5,"t"]})");
}

}  // namespace
}  // namespace zorv::json
