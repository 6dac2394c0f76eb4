#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands_fixture.hpp"
#include "json/text_diff.hpp"
#include "json/text_edits.hpp"
#include "model/project_json.hpp"

namespace zorv::app {
namespace {

// The development host's example project, its tables lengthened past the
// length at which lists are written in slices, the copies each a little
// different.
model::Project sample_project() {
    std::ifstream file(ZORV_EXAMPLE_PROJECT);
    std::stringstream text;
    text << file.rdbuf();
    model::Project project = model::read_project_text(text.str()).value();
    const auto lengthen = [](auto& rows, int times, auto vary) {
        const auto first = rows;
        for (int copy = 1; copy < times; ++copy)
            for (auto row : first) {
                vary(row, copy);
                rows.push_back(std::move(row));
            }
    };
    lengthen(project.columns, 60, [](auto& row, int copy) { row.height = 3 + copy * 0.01; });
    lengthen(project.beams, 20, [](auto& row, int copy) { row.mark += std::to_string(copy); });
    lengthen(project.footings, 10, [](auto& row, int copy) { row.depth = 0.5 + copy * 0.02; });
    return project;
}

// The window keeps its last large argument and reply and sends the next as
// edits; calculate and review keep their typed forms alongside. Whatever
// way they take, the page must end up with the reply a plain call gives.
class KeptCalculationTest : public testing::CommandsTest {
  protected:
    struct Answer {
        std::string envelope;  // {"ok": …} or {"err": …}, or the edits to the held one
        bool as_edits = false;
    };

    Answer keeping_call(std::string_view cmd, const std::string& args, CallKeeping keeping) {
        Answer answer;
        application->call_async(
            cmd, args,
            [&](Reply reply) {
                answer.as_edits = keeping.answered_as_edits;
                answer.envelope = keeping.answered_as_edits ? std::move(*reply).join()
                                                            : reply_envelope(std::move(reply));
            },
            &keeping);
        return answer;
    }

    std::string plain(std::string_view cmd, const std::string& args) {
        return reply_envelope(call(cmd, args));
    }

    // The page's copy of a reply: rebuilt from the held one when it came as
    // edits.
    static std::string as_received(const Answer& answer, const std::string& held) {
        if (!answer.as_edits) return answer.envelope;
        auto applied = json::apply_text_edits(held, answer.envelope);
        EXPECT_TRUE(applied) << applied.error();
        return applied.value_or("");
    }

    static std::string args_of(const model::Project& project) {
        return R"({"project":)" + model::write_project(project) + "}";
    }
};

using Change = std::function<void(model::Project&)>;

struct Step {
    const char* what;
    Change change;
    bool typed;  // the project is edited and the reply found typed
};

TEST_F(KeptCalculationTest, RepliesAfterEditsAreThoseOfPlainCalls) {
    const std::vector<Step> steps = {
        {"a column's width", [](auto& p) { p.columns[7].width = 0.45; }, true},
        {"nothing", [](auto&) {}, true},
        {"a beam inserted", [](auto& p) { p.beams.insert(p.beams.begin() + 3, p.beams[10]); },
         true},
        {"a footing deleted", [](auto& p) { p.footings.erase(p.footings.begin()); }, true},
        {"a cover that changes many rows", [](auto& p) { p.settings.cov_c = 55; }, true},
        {"an Arabic client name", [](auto& p) { p.info.client = "شركة \"البناء\" ✓"; }, true},
        {"a count left out", [](auto& p) { p.columns[2].count.reset(); }, true},
        {"the columns cut short", [](auto& p) { p.columns.resize(40); }, true},
    };
    model::Project project = sample_project();
    std::string args = args_of(project);
    std::string kept_reply;  // the page's copy of the last calculation
    std::string held;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].what);
        const std::string before = args;
        steps[i].change(project);
        args = args_of(project);
        const std::string id = "call-" + std::to_string(i + 1);
        auto edits = json::text_edits(before, args, args.size());
        ASSERT_TRUE(edits);
        const CallKeeping keeping{id, i == 0 ? "" : "call-" + std::to_string(i), *edits, held, id};
        const Answer calculated = keeping_call("calculate", args, keeping);
        const std::string whole = plain("calculate", args);
        EXPECT_EQ(as_received(calculated, kept_reply), whole);
        if (i > 0) {
            EXPECT_EQ(calculated.as_edits, steps[i].typed);
        }
        // Review goes along on the same argument, under the same id.
        EXPECT_EQ(keeping_call("review", args, {id, "", {}, "", id + "r"}).envelope,
                  plain("review", args));
        kept_reply = whole;
        held = id;
    }
}

TEST_F(KeptCalculationTest, WhatThisSideDoesNotHoldGoesTheWholeWay) {
    model::Project project = sample_project();
    const std::string first = args_of(project);
    ASSERT_FALSE(keeping_call("calculate", first, {"a", "", {}, "", "a"}).as_edits);
    project.columns[3].height = 4.5;
    const std::string second = args_of(project);
    const auto edits = json::text_edits(first, second, second.size());
    ASSERT_TRUE(edits);
    const std::string whole = plain("calculate", second);
    struct Case {
        const char* what;
        CallKeeping keeping;
        bool as_edits;
    };
    const std::vector<Case> cases = {
        // The project is read whole; the reply can still go as edits.
        {"edits to an argument this side never kept", {"b", "unknown", *edits, "a", "b"}, true},
        {"a reply the page does not hold", {"c", "a", *edits, "", "c"}, false},
        {"a reply this side does not hold", {"d", "a", *edits, "other", "d"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each starts from the first argument kept under "a" again.
        ASSERT_FALSE(keeping_call("calculate", first, {"a", "", {}, "", "a"}).as_edits);
        const Answer answer = keeping_call("calculate", second, c.keeping);
        EXPECT_EQ(answer.as_edits, c.as_edits);
        EXPECT_EQ(as_received(answer, plain("calculate", first)), whole);
    }
}

TEST_F(KeptCalculationTest, AnEditThatDoesNotReadAnswersThePlainErrorAndIsForgotten) {
    model::Project project = sample_project();
    const std::string first = args_of(project);
    ASSERT_FALSE(keeping_call("calculate", first, {"a", "", {}, "", "a"}).as_edits);
    const std::string edits = R"([[["project","columns",4,"width"],"wide"]])";
    auto faulty = json::apply_text_edits(first, edits);
    ASSERT_TRUE(faulty);
    const Answer answer = keeping_call("calculate", *faulty, {"b", "a", edits, "a", "b"});
    EXPECT_EQ(answer.envelope, plain("calculate", *faulty));
    EXPECT_NE(answer.envelope.find(R"({"err":)"), std::string::npos);
    // The faulty argument was not kept: edits to it go the whole way.
    project.columns[4].width = 0.3;
    const std::string mended = args_of(project);
    const auto mending = json::text_edits(*faulty, mended, mended.size());
    ASSERT_TRUE(mending);
    const Answer after = keeping_call("calculate", mended, {"c", "b", *mending, "a", "c"});
    EXPECT_EQ(as_received(after, plain("calculate", first)), plain("calculate", mended));
}

// Edits are made to the text; a project read from it any way but cleanly
// from its one "project" member would take them differently.
TEST_F(KeptCalculationTest, OnlyAProjectReadCleanlyFromItsOneMemberIsEdited) {
    const std::string column = R"({"mark":"C1","count":1,"length":0.6,"height":3,"width":0.3)";
    const std::string edits = R"([[["project","columns",0,"width"],0.9]])";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"a key given twice, whose last value counts",
         R"({"project":{"columns":[)" + column + R"(,"width":0.5}]}})"},
        {"the project given twice, whose last counts", R"({"project":{"columns":[)" + column +
                                                           R"(}]},"project":{"columns":[)" +
                                                           column + R"(}]}})"},
    };
    for (const auto& [what, first] : cases) {
        SCOPED_TRACE(what);
        ASSERT_EQ(keeping_call("calculate", first, {"a", "", {}, "", ""}).envelope,
                  plain("calculate", first));
        auto second = json::apply_text_edits(first, edits);
        ASSERT_TRUE(second) << second.error();
        EXPECT_EQ(keeping_call("calculate", *second, {"b", "a", edits, "", ""}).envelope,
                  plain("calculate", *second));
    }
}

}  // namespace
}  // namespace zorv::app
