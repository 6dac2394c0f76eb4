// What the page's channel keeps of large arguments and replies, and when a
// reply goes as edits.
#include "shell/kept_texts.hpp"

#include <gtest/gtest.h>

#include <string>

#include "json/text_edits.hpp"

namespace zorv::shell {
namespace {

// A reply of `rows` rows named `name` and their number, row `changed` (if
// any) with another value.
std::string reply_of(int rows, int changed = -1, const char* envelope = "ok",
                     const char* name = "صف رقم ") {
    std::string text = std::string("{\"") + envelope + "\":{\"rows\":[";
    for (int i = 0; i < rows; ++i) {
        if (i > 0) text += ',';
        text += "{\"i\":" + std::to_string(i) + ",\"name\":\"" + name + std::to_string(i) +
                "\",\"v\":" + (i == changed ? "2.5" : "1") + "}";
    }
    return text + "]}}";
}

TEST(KeptReplies, ALargeValueIsKeptAndTheNextGoesAsEditsWhenThePageHoldsIt) {
    const std::string first = reply_of(1000);
    const std::string second = reply_of(1000, 500);
    const std::string other = reply_of(1000, -1, "ok", "سطر ");  // every row differs
    const struct {
        const char* name;
        const char* cmd;
        const char* held;  // empty when the page holds none
        std::string reply;
        bool may_keep;  // a value of a call whose argument is kept
        bool edits;     // sent as edits to the reply kept before
        bool keep;
    } steps[] = {
        {"a small value is only sent", "calculate", "", "{\"ok\":1}", true, false, false},
        {"a large value is kept", "calculate", "", first, true, false, true},
        {"an error is never kept", "calculate", "c:2", reply_of(1000, 1, "err"), false, false,
         false},
        {"nor what may not be", "calculate", "c:2", second, false, false, false},
        {"the page holds the kept one: edits", "calculate", "c:2", second, true, true, true},
        {"the page holds an older one: whole", "calculate", "c:2", first, true, false, true},
        {"edits over half its size: whole", "calculate", "c:6", other, true, false, true},
        {"kept by command", "review", "c:7", other, true, false, true},
        {"the page holds none: whole", "calculate", "", first, true, false, true},
    };
    KeptReplies kept;
    std::string before;  // the last reply kept for calculate
    int call = 0;
    for (const auto& step : steps) {
        auto sending = kept.send(step.cmd, "c:" + std::to_string(++call), step.held, step.reply,
                                 step.may_keep);
        EXPECT_EQ(sending.keep, step.keep) << step.name;
        EXPECT_EQ(!sending.base.empty(), step.edits) << step.name;
        if (step.edits) {
            EXPECT_EQ(sending.base, step.held) << step.name;
            EXPECT_LT(sending.text->size(), 200U) << step.name;
            EXPECT_EQ(json::apply_text_edits(before, *sending.text), step.reply) << step.name;
        } else {
            EXPECT_EQ(*sending.text, step.reply) << step.name;
        }
        if (step.keep && std::string_view(step.cmd) == "calculate") before = step.reply;
    }
}

// A later argument may name a kept reply's value by the reply's call.
TEST(KeptReplies, AKeptValueIsFoundByItsCallUntilTheNextOfItsCommandIsKept) {
    KeptReplies kept;
    const std::string project = reply_of(1000);
    (void)kept.send("load_project", "c:1", "", project, true);
    (void)kept.send("calculate", "c:2", "", reply_of(1000, 3), true);
    (void)kept.send("load_project", "c:3", "", "{\"ok\":1}", true);  // too small to keep
    ASSERT_TRUE(kept.value_of("c:1"));
    EXPECT_EQ(*kept.value_of("c:1"), project.substr(6, project.size() - 7));
    EXPECT_TRUE(kept.value_of("c:2"));
    EXPECT_FALSE(kept.value_of("c:3"));
    EXPECT_FALSE(kept.value_of("c:9"));
    (void)kept.send("load_project", "c:4", "c:1", reply_of(1000, 7), true);
    EXPECT_FALSE(kept.value_of("c:1"));
    EXPECT_TRUE(kept.value_of("c:4"));
    (void)kept.send_edits("calculate", "c:2", "[]");  // what was kept of it is stale
    EXPECT_FALSE(kept.value_of("c:2"));
}

TEST(KeptArgument, EditsApplyOnlyToTheArgumentKeptUnderTheirCall) {
    const auto shared = [](std::string text) {
        auto owner = std::make_shared<const std::string>(std::move(text));
        return SharedText{owner, *owner};
    };
    KeptArgument kept;
    EXPECT_FALSE(kept.edit("p:1", "p:2", R"([[["a"],2]])"));
    kept.keep("p:1", shared(R"({"a":1,"b":[1,2]})"));
    EXPECT_FALSE(kept.edit("p:0", "p:2", R"([[["a"],2]])"));
    EXPECT_FALSE(kept.edit("p:1", "p:2", R"([[["missing"],2]])"));
    EXPECT_FALSE(kept.edit("p:1", "p:2", R"([[["a"],)"));

    auto edited = kept.edit("p:1", "p:2", R"([[["a"],2],[["b"],2,0,[3]]])");
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->text, R"({"a":2,"b":[1,2,3]})");
    // From now on the edited argument is the one kept, under the new call.
    EXPECT_FALSE(kept.edit("p:1", "p:3", "[]"));
    auto again = kept.edit("p:2", "p:3", R"([[["b",0],0]])");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->text, R"({"a":2,"b":[0,2,3]})");
    // The memory of an argument edited earlier is reused only once no call
    // reads it: one still reading keeps its text.
    auto third = kept.edit("p:3", "p:4", R"([[["a"],3]])");
    ASSERT_TRUE(third);
    EXPECT_EQ(third->text, R"({"a":3,"b":[0,2,3]})");
    EXPECT_EQ(edited->text, R"({"a":2,"b":[1,2,3]})");
    again.reset();
    auto fourth = kept.edit("p:4", "p:5", R"([[["a"],4]])");
    ASSERT_TRUE(fourth);
    EXPECT_EQ(fourth->text, R"({"a":4,"b":[0,2,3]})");
    EXPECT_EQ(third->text, R"({"a":3,"b":[0,2,3]})");
    EXPECT_EQ(edited->text, R"({"a":2,"b":[1,2,3]})");
}

TEST(KeptArguments, EachSlotKeepsItsOwnArgumentUntilTheNextKeptInIt) {
    const auto shared = [](const char* text) {
        auto owner = std::make_shared<const std::string>(text);
        return SharedText{owner, *owner};
    };
    KeptArguments kept;
    EXPECT_TRUE(kept.keep(0, "p:1", shared(R"({"project":1})")));
    EXPECT_TRUE(kept.keep(KeptArguments::slots - 1, "p:2", shared(R"({"id":7,"project":1})")));
    EXPECT_FALSE(kept.keep(KeptArguments::slots, "p:3", shared("{}")));

    auto save = kept.edit("p:2", "p:4", R"([[["id"],8]])");
    ASSERT_TRUE(save);
    EXPECT_EQ(save->text, R"({"id":8,"project":1})");
    auto calculate = kept.edit("p:1", "p:5", R"([[["project"],2]])");
    ASSERT_TRUE(calculate);
    EXPECT_EQ(calculate->text, R"({"project":2})");

    // A slot kept anew forgets what it held.
    EXPECT_TRUE(kept.keep(0, "p:6", shared(R"({"other":1})")));
    EXPECT_FALSE(kept.edit("p:5", "p:7", "[]"));
    EXPECT_TRUE(kept.edit("p:4", "p:7", "[]"));
    EXPECT_TRUE(kept.edit("p:6", "p:8", "[]"));
}

}  // namespace
}  // namespace zorv::shell
