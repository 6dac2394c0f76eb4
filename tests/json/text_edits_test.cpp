/*
 * Checks apply_text_edits, which takes a JSON text and a JSON array of edits and gives either the
 * edited text or an error message. An edit is [path, value], which replaces the value at the path,
 * or [path, from, cut, items], which removes `cut` items of an array starting at `from` and puts
 * the new items there. One table holds edits that must succeed, compared byte for byte; another
 * holds edits that must be refused, compared by exact message. The last test passes in a value
 * nested 200,000 deep.
 */
#include "json/text_edits.hpp"

#include <gtest/gtest.h>

#include <string>

#include "json/text_reader.hpp"

namespace zorv::json {
namespace {

// The member "s" holds the text ]} so that a scan counting brackets without minding quotes would
// close the object too soon. As paths, ["a","b",1] names the 2 and [] the whole text.
constexpr std::string_view sample = R"({"a":{"b":[1,2,3]},"c":true,"s":"]}"})";

// In a splice, `from` may equal the length: 3 with a cut of 0 appends to [1,2,3], while 1 with a
// cut of 1 and no items leaves [1,3].
TEST(ApplyTextEdits, ReplacesOnlyTheEditedBytes) {
    const struct {
        std::string_view text;
        std::string_view edits;
        std::string_view result;
    } cases[] = {
        {sample, "[]", sample},
        {sample, R"([[["a","b",1],"x"]])", R"({"a":{"b":[1,"x",3]},"c":true,"s":"]}"})"},
        {sample, R"([[[],{"z":1}]])", R"({"z":1})"},
        // Any order, nested and sibling places in one pass.
        {sample, R"([[["s"],0],[["c"],false],[["a","b",0],null]])",
         R"({"a":{"b":[null,2,3]},"c":false,"s":0})"},
        {R"([{"a":0,"b":0},5,6])", R"([[[0,"a"],1],[[2],3],[[0,"b"],2]])",
         R"([{"a":1,"b":2},5,3])"},
        {"[1,2,3]", "[[[],0,0,[7,8]]]", "[7,8,1,2,3]"},
        {"[1,2,3]", "[[[],1,0,[7]]]", "[1,7,2,3]"},
        {"[1,2,3]", "[[[],3,0,[7]]]", "[1,2,3,7]"},
        {"[1,2,3]", "[[[],1,1,[]]]", "[1,3]"},
        {"[1,2,3]", "[[[],0,3,[]]]", "[]"},
        {"[1,2,3]", R"([[[],2,1,["x",{"y":[]}]]])", R"([1,2,"x",{"y":[]}])"},
        {R"({"l":[]})", R"([[["l"],0,0,[1]]])", R"({"l":[1]})"},
        // Keys match as written between the quotes; the first of equal keys.
        {R"({"a\"b":1,"\u00e9":2,"é":3})", R"([[["a\"b"],5],[["é"],6]])",
         R"({"a\"b":5,"\u00e9":2,"é":6})"},
        {R"({"a\"b":1,"\u00e9":2,"é":3})", R"([[["\u00e9"],7]])", R"({"a\"b":1,"\u00e9":7,"é":3})"},
        {R"({"k":1,"k":2})", R"([[["k"],3]])", R"({"k":3,"k":2})"},
        // Values go in as written; the kept text keeps its own spacing
        // except in a spliced array, which is written anew.
        {R"({"a":0})", R"( [ [ ["a"] , {"x" : 1} ] ] )", R"({"a":{"x" : 1}})"},
        {R"( { "a" : [ 1 , 2 ] , "b" : 0 } )", R"([[["a",1],5]])",
         R"( { "a" : [ 1 , 5 ] , "b" : 0 } )"},
        {R"( { "a" : [ 1 , 2 ] , "b" : 0 } )", R"([[["a"],1,0,[ 3 ]]])",
         R"( { "a" : [1,3,2] , "b" : 0 } )"},
    };
    for (const auto& c : cases) {
        const auto result = apply_text_edits(c.text, c.edits);
        // An ASSERT ends the test here, because refused edits leave no result to dereference; a
        // mere mismatch below lets the remaining cases run.
        ASSERT_TRUE(result) << c.edits << ": " << result.error();
        EXPECT_EQ(*result, c.result) << c.edits;
    }
}

// One bad edit refuses the whole list: ["a","b",0] exists, but beside ["a","b",9] the call gives
// an error and no partly edited text. Edits conflict when one place equals or encloses another, in
// either order. A splice also conflicts with an edit of an item it does not cut, as with items 0
// and 2 of "b".
TEST(ApplyTextEdits, RefusesFaultyEditsAndPathsTheTextLacks) {
    // Builds [[[0,0,...],1]] with max_depth + 1 steps: "[0" is the first and the loop adds
    // max_depth more, so 129 against the 128 in the message. An index step on sample, an object,
    // would be refused as well, so the expected message also shows that the length is checked
    // first.
    const std::string deep_path = "[[" + [] {
        std::string steps = "[0";
        for (int i = 0; i < max_depth; ++i)
            steps += ",0";
        return steps + "]";
    }() + ",1]]";
    const struct {
        std::string_view text;
        std::string edits;
        // Syntax errors carry a place counted in the edits, not in the text: [[[],1] is seven
        // bytes long, so it ends at column 7.
        std::string_view error;
    } cases[] = {
        {sample, R"([[[],1])", "malformed edits: EOF while parsing a list at line 1 column 7"},
        {sample, R"([[["c"],tru]])", "malformed edits: expected ident at line 1 column 12"},
        {sample, R"([[["c"],1 2]])", "malformed edits: expected `,` or `]` at line 1 column 11"},
        {sample, R"([[["c"],]])", "malformed edits: expected value at line 1 column 9"},
        {sample, R"([[["c"],1]] x)", "malformed edits: trailing characters at line 1 column 13"},
        {sample, R"({})", "malformed edits: expected an array of edits"},
        {sample, R"([1])", "malformed edit: expected [path, value] or [path, from, cut, items]"},
        {sample, R"([[[]]])", "malformed edit: expected [path, value] or [path, from, cut, items]"},
        {sample, R"([[[],1,2]])",
         "malformed edit: expected [path, value] or [path, from, cut, items]"},
        {sample, R"([[[],1,2,[],5]])",
         "malformed edit: expected [path, value] or [path, from, cut, items]"},
        {sample, R"([["c",1]])",
         "malformed edit: expected [path, value] or [path, from, cut, items]"},
        {sample, R"([[[true],1]])", "malformed path: a step must be a member name or an index"},
        {sample, R"([[[-1],1]])", "malformed path: a step must be a member name or an index"},
        {sample, R"([[[1.0],1]])", "malformed path: a step must be a member name or an index"},
        {sample, R"([[[1e2],1]])", "malformed path: a step must be a member name or an index"},
        {sample, R"([[[99999999999999999999],1]])",
         "malformed path: a step must be a member name or an index"},
        {sample, deep_path, "malformed path: more than 128 steps"},
        {sample, R"([[["a","b"],"1",0,[]]])",
         "malformed splice: from and cut must be indexes, items an array"},
        {sample, R"([[["a","b"],0,-1,[]]])",
         "malformed splice: from and cut must be indexes, items an array"},
        {sample, R"([[["a","b"],0,0,{}]])",
         "malformed splice: from and cut must be indexes, items an array"},
        {sample, R"([[["zz"],1]])", "no such member"},
        {R"({"\u00e9":1})", R"([[["é"],1]])", "no such member"},
        {sample, R"([[["a","b",3],1]])", "index out of range"},
        {sample, R"([[["a","b",0],1],[["a","b",9],1]])", "index out of range"},
        {sample, R"([[["a","b","x"],1]])", "a member name step on an array"},
        {sample, R"([[[0],1]])", "an index step on an object"},
        {sample, R"([[["c","x"],1]])",
         "a step into a value that is neither an array nor an object"},
        {sample, R"([[["s",0],1]])", "a step into a value that is neither an array nor an object"},
        {sample, R"([[["c"],0,0,[]]])", "a splice on a value that is not an array"},
        {sample, R"([[["a","b"],2,2,[]]])", "a splice outside the array"},
        {sample, R"([[["a","b"],4,0,[]]])", "a splice outside the array"},
        {sample, R"([[["c"],1],[["c"],2]])", "conflicting edits"},
        {sample, R"([[["a"],1],[["a","b"],2]])", "conflicting edits"},
        {sample, R"([[["a","b",1],1],[["a"],2]])", "conflicting edits"},
        {sample, R"([[["a","b"],0,1,[]],[["a","b",2],0]])", "conflicting edits"},
        {sample, R"([[["c"],1],[[],2]])", "conflicting edits"},
        {R"({"a":[1,2)", R"([[["a",5],1]])", "the kept text is not valid JSON"},
        {R"({"a":[1,2)", R"([[["a"],0,0,[]]])", "the kept text is not valid JSON"},
        {R"({"a":"x)", R"([[["b"],1]])", "the kept text is not valid JSON"},
        {R"({"a":[1,,2]})", R"([[["a",1],1]])", "the kept text is not valid JSON"},
        {" ", R"([[[],1]])", "the kept text is not valid JSON"},
    };
    for (const auto& c : cases) {
        const auto result = apply_text_edits(c.text, c.edits);
        // The streamed part is evaluated only when the assertion fails, which is when there is a
        // result to dereference.
        ASSERT_FALSE(result) << c.edits << " gave " << *result;
        EXPECT_EQ(result.error(), c.error) << c.edits;
    }
}

// A value from outside nested far deeper than any reader allows is copied
// as written, without recursion.
TEST(ApplyTextEdits, TakesDeeplyNestedValuesWithoutRecursion) {
    // The limit of max_depth counts the steps of a path, not the nesting inside a value, so these
    // 200,000 levels must be accepted.
    const std::string value = std::string(200'000, '[') + std::string(200'000, ']');
    const auto result = apply_text_edits(R"({"a":1})", R"([[["a"],)" + value + "]]");
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(*result, R"({"a":)" + value + "}");
}

}  // namespace
}  // namespace zorv::json
