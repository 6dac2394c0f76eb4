#include "json/ascii_escapes.hpp"

#include <gtest/gtest.h>

#include <string>

#include "json/value.hpp"

namespace zorv::json {
namespace {

TEST(AsciiEscapes, EveryCharacterOutsideAsciiBecomesItsEscape) {
    struct Case {
        std::string text;
        std::optional<std::string> escaped;
    };
    const Case cases[] = {
        {R"({"ok":[1.5,"a\"b\u00e9",null]})", std::nullopt},  // ASCII already, escapes and all
        {"", std::nullopt},
        {R"("é")", R"("\u00e9")"},  // two bytes
        {R"({"check":"⚠ أبعاد"})", R"({"check":"\u26a0 \u0623\u0628\u0639\u0627\u062f"})"},
        {R"(["✓","\"","✓"])", R"(["\u2713","\"","\u2713"])"},  // three bytes, around an escape
        {R"("𝟘😀")", R"("\ud835\udfd8\ud83d\ude00")"},          // four bytes: surrogate pairs
        {"\"a\xff"
         "b\xe2\x9c\"",
         R"("a\ufffdb\ufffd\ufffd")"},  // malformed bytes, one by one
        {"\"" + std::string(20, 'x') + "ـ" + std::string(9, 'y') + "\"",
         "\"" + std::string(20, 'x') + "\\u0640" + std::string(9, 'y') + "\""},  // past whole words
    };
    for (const auto& c : cases) {
        const auto escaped = with_ascii_escapes(c.text);
        EXPECT_EQ(escaped, c.escaped) << c.text;
    }
}

// Whatever it holds, the escaped text reads as the same value.
TEST(AsciiEscapes, TheEscapedTextReadsAsTheSameValue) {
    const std::string text =
        R"({"rows":[{"name":"عمود ع١","check":"⚠ أبعاد ناقصة","note":"سطر\nثانٍ «ملاحظة» ✓ 😀"},)"
        R"({"name":"C2","qty":12.5,"أ":["ب",{"ج":"𝟘"}]}]})";
    const auto escaped = with_ascii_escapes(text);
    ASSERT_TRUE(escaped);
    EXPECT_EQ(escaped->find_first_of(std::string(1, '\x80') + "\xc0\xd8\xe2\xf0"),
              std::string::npos);
    const auto written = [](std::string_view json) {
        Writer writer;
        write_value(writer, parse_value(json).value());
        return writer.take();
    };
    EXPECT_EQ(written(*escaped), written(text));
}

}  // namespace
}  // namespace zorv::json
