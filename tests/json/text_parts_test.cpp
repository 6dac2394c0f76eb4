/*
 * Checks TextParts, a text made of slices of the strings it holds, against the plain string it
 * stands for: size, equality, streaming, framing and joining must all agree with it. Both tests
 * use parted(), which builds one text from several slices.
 */
#include "json/text_parts.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace zorv::json {
namespace {

// "[1,2,3]" parted as a writer parts a reply: a head with its brackets and
// lists held apart, some of whose bytes are left out.
TextParts parted() {
    TextParts text;
    const auto head = text.hold("[]");
    const auto list = text.hold("[1,2]");
    const auto tail = text.hold("x,3x");
    // add takes what hold returned, an offset and a length. The five calls give [ then 1,2 then
    // nothing then ,3 and finally ].
    text.add(head, 0, 1);
    text.add(list, 1, 3);
    text.add(tail, 1, 0);  // nothing
    text.add(tail, 1, 2);
    text.add(head, 1, 1);
    return text;
}

TEST(TextParts, ReadsAsItsPartsInOrder) {
    struct Case {
        const char* name;
        TextParts text;
        std::string whole;
    };
    TextParts inner;
    inner.add(inner.hold("xxabcxx"), 2, 3);  // one part, not the whole of its text
    Case cases[] = {
        {"one string", TextParts(std::string("[1,2,3]")), "[1,2,3]"},
        {"empty", TextParts(std::string()), ""},
        {"nothing held", TextParts(), ""},
        {"parted", parted(), "[1,2,3]"},
        {"part of a text", std::move(inner), "abc"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.text.size(), c.whole.size()) << c.name;
        EXPECT_EQ(c.text, c.whole) << c.name;
        std::ostringstream streamed;
        streamed << c.text;
        EXPECT_EQ(streamed.str(), c.whole) << c.name;
        // frame changes its object and join is called on an rvalue, so these work on copies;
        // c.text itself is moved from last, after the other checks have read it.
        TextParts framed = c.text;
        framed.frame("{\"ok\":", "}");
        EXPECT_EQ(framed, "{\"ok\":" + c.whole + "}") << c.name;
        EXPECT_EQ(TextParts(c.text).join("<", ">"), "<" + c.whole + ">") << c.name;
        EXPECT_EQ(std::move(framed).join(), "{\"ok\":" + c.whole + "}") << c.name;
        EXPECT_EQ(std::move(c.text).join(), c.whole) << c.name;
    }
}

TEST(TextParts, EqualByBytesHoweverParted) {
    EXPECT_EQ(parted(), TextParts(std::string("[1,2,3]")));
    EXPECT_FALSE(parted() == "[1,2,4]");
    EXPECT_FALSE(parted() == "[1,2,3");
    EXPECT_FALSE(parted() == "[1,2,3]]");
    EXPECT_FALSE(parted() == TextParts(std::string("[1,3,2]")));
}

}  // namespace
}  // namespace zorv::json
