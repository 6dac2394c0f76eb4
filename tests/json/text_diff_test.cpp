/*
 * Checks text_edits, which compares two JSON texts and returns a JSON array of edits, or nothing
 * when it cannot or the edits grow past a byte limit. An edit is either [path, value], which puts
 * a value, or [path, index, removed, [items]], which splices an array. Results that are found also
 * go through apply_text_edits, so a wrong edit fails even where its wording is not compared.
 */
#include "json/text_diff.hpp"

#include <gtest/gtest.h>

#include <string>

#include "json/text_edits.hpp"

namespace zorv::json {
namespace {

// Edits that must also take `before` to `after` exactly.
std::optional<std::string> checked_edits(std::string_view before, std::string_view after,
                                         std::size_t most = 1'000'000) {
    // An empty result passes through without a failure, so callers decide whether giving up was
    // right.
    auto edits = text_edits(before, after, most);
    if (edits) {
        const auto applied = apply_text_edits(before, *edits);
        EXPECT_TRUE(applied) << *edits << ": " << applied.error();
        // EXPECT_TRUE does not stop the function, so the guard keeps a failed result from being
        // dereferenced.
        if (applied) {
            EXPECT_EQ(*applied, after) << *edits;
        }
    }
    return edits;
}

// The default index matches no row, so nothing is inserted. An inserted row leaves the other ids
// as they were, which makes the two texts differ in one place.
std::string rows(std::size_t count, std::size_t inserted_at = SIZE_MAX) {
    std::string text = R"({"rows":[)";
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        if (i == inserted_at) text += R"({"id":"new","q":[0]},)";
        text += R"({"id":)" + std::to_string(i) + R"(,"q":[1.5,"ب"]})";
    }
    return text + R"(],"total":7})";
}

// In [1,2,2,3] to [1,2,3] the common start 1,2 is taken first, so the splice removes one element
// at index 2. Renamed or reordered keys replace the whole object.
TEST(TextEdits, EditsOnlyWhereTheTextsDiffer) {
    const struct {
        std::string before;
        std::string after;
        std::string_view edits;
    } cases[] = {
        {R"({"a":1,"b":[2]})", R"({"a":1,"b":[2]})", "[]"},
        {R"({"a":1,"b":{"c":[1,2],"d":"x"}})", R"({"a":1,"b":{"c":[1,3],"d":"y"}})",
         R"([[["b","c",1],3],[["b","d"],"y"]])"},
        {R"({"a\"b":{"é":1}})", R"({"a\"b":{"é":2}})", R"([[["a\"b","é"],2]])"},
        {R"({"a":[1]})", R"({"a":{"x":1}})", R"([[["a"],{"x":1}]])"},
        {R"({"a":1,"b":2})", R"({"b":2,"a":1})", R"([[[],{"b":2,"a":1}]])"},
        {R"({"a":1,"b":2})", R"({"a":1,"c":2})", R"([[[],{"a":1,"c":2}]])"},
        {"[1,2,3]", "[1,4,3]", "[[[1],4]]"},
        {"[1,2,3]", "[0,1,2,3]", "[[[],0,0,[0]]]"},
        {"[1,2,3]", "[1,2,3,4,5]", "[[[],3,0,[4,5]]]"},
        {"[1,2,3]", "[]", "[[[],0,3,[]]]"},
        {"[]", "[[1],{}]", "[[[],0,0,[[1],{}]]]"},
        {"[1,2,2,3]", "[1,2,3]", "[[[],2,1,[]]]"},
        {"[1,2,3]", "[1,5,6,3]", "[[[],1,1,[5,6]]]"},
        {rows(100), rows(100, 40), R"([[["rows"],40,0,[{"id":"new","q":[0]}]]])"},
        // A spliced array is written compactly, so a spaced one is put whole.
        {"[1,2]", "[1, 2, 3]", "[[[],[1, 2, 3]]]"},
        // Only the first of equal keys can be reached by a path.
        {R"({"k":1,"k":2})", R"({"k":1,"k":3})", R"([[[],{"k":1,"k":3}]])"},
        {"[ 1 ]", "[ 2 ]", "[[[0],2]]"},
        {"[1 ]", "[1]", "[[[],[1]]]"},
        {"\"a\"", "\"b\"", R"([[[],"b"]])"},
    };
    for (const auto& c : cases) {
        const auto edits = checked_edits(c.before, c.after);
        ASSERT_TRUE(edits) << c.after;
        EXPECT_EQ(*edits, c.edits) << c.after;
    }
}

TEST(TextEdits, GivesUpBeyondTheLimitOrOnTextsItCannotEdit) {
    const std::string before = rows(2000);
    const std::string after = rows(2000, 1000);
    const std::string edits = *checked_edits(before, after);
    // The limit is inclusive: edits of exactly that many bytes are returned, one byte less gives
    // nothing.
    EXPECT_EQ(checked_edits(before, after, edits.size()), edits);
    EXPECT_EQ(checked_edits(before, after, edits.size() - 1), std::nullopt);
    // Many small edits stop as soon as they pass the limit.
    std::string changed = before;
    // Writing '2' turns "1.5" into "2.5", so the next search moves on although the position is not
    // advanced.
    for (std::size_t at = 0; (at = changed.find("1.5", at)) != std::string::npos;)
        changed[at] = '2';
    EXPECT_EQ(checked_edits(before, changed, 5000), std::nullopt);
    // Wrapping the root in an array forces a put of the whole new text, which is longer than the
    // limit of after.size().
    EXPECT_EQ(checked_edits(before, "[" + after + "]", after.size()), std::nullopt);
    EXPECT_EQ(checked_edits("{}", "[]", 1), std::nullopt);
    // Faulty texts, and white space around the root the edits cannot change.
    EXPECT_EQ(checked_edits(R"({"a":[1,2})", R"({"a":[1,3]})"), std::nullopt);
    EXPECT_EQ(checked_edits("", "1"), std::nullopt);
    EXPECT_EQ(checked_edits("[1]", " [1]"), std::nullopt);
    EXPECT_EQ(checked_edits("[1]\n", "[2]"), std::nullopt);
}

}  // namespace
}  // namespace zorv::json
