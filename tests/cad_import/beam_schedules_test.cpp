/*
 * Checks how beam schedule tables from a drawing become beams in an import plan, and which
 * messages the user gets on the way. Each test feeds one small text table, its column roles and
 * optional mark counts through interpret, then examines the plan and the issues together. Simple
 * schedules give one beam per row. Continuous schedules join the rows of a mark into a chain of
 * supports and spans, where the beam holds the common values and a span holds what differs.
 * Messages are compared as whole lists, so their order matters and an extra one fails.
 */
#include "cad_import/schedules.hpp"

#include <gtest/gtest.h>

#include "import_test_support.hpp"
#include "model/elements.hpp"

namespace zorv::cad_import {
namespace {

using testing::messages;
using testing::raw_table;

using enum Role;
using model::Bars;
using model::BeamPartKind;
using model::ExtraBars;

// Keeps both outcomes of one import: the plan filled in place and the issues returned by the call.
struct Run {
    ImportPlan plan;
    std::vector<CellIssue> issues;
};

// Runs one table, at index 0, against default settings. Roles pair with columns by position, and
// the counts must be in the plan before the call because they decide which marks are accepted.
Run interpret(std::vector<BeamCount> counts, const RawTable& t, std::vector<Role> roles) {
    model::Project project;
    project.settings = model::default_settings();
    Run run;
    run.plan.beam_counts = std::move(counts);
    run.issues =
        interpret_tables(project, Profile{}, run.plan, {t}, {{0, std::nullopt, std::move(roles)}});
    return run;
}

std::vector<BeamPartKind> kinds(const model::Beam& beam) {
    std::vector<BeamPartKind> out;
    for (const auto& part : beam.parts)
        out.push_back(part.kind);
    return out;
}

TEST(SimpleBeams, OneRowOneBeam) {
    // Marks are matched without regard to case or outer spaces, so both counts fit B1 and the 2
    // wins over the 9. The row without a mark gives neither a beam nor a message, and the two B5
    // rows give one message between them.
    const auto run = interpret({{"الأرضي", " b1 ", 2, 5}, {"الأرضي", "B1", 9, 6}},
                               raw_table("BEAM_SIMPLE", "GROUND",
                                         {{"MARK", "SIZE", "L", "TOP", "BOT", "EXTRA TOP", "TIES"},
                                          {"B1", "300x600", "4.5", "2x3T16", "T16", "2T12", "T10"},
                                          {"B5", "", "", "", "", "", ""},
                                          {"B5", "", "4", "", "", "", ""},
                                          {"", "300x600", "4", "", "", "", ""},
                                          {"b1", "", "abc", "", "", "", ""}}),
                               {Mark, Size, Length, Top, Bottom, ExtraTop, Ties});
    ASSERT_EQ(run.plan.beams.size(), 2U);
    const auto& b = run.plan.beams[0];
    EXPECT_EQ(b.src, "cad:الأرضي");
    EXPECT_EQ(b.mark, "B1");
    EXPECT_EQ(b.count, 2);  // the first count of the mark
    EXPECT_EQ(b.width, 0.3);
    EXPECT_EQ(b.depth, 0.6);
    // No column supplies this value, so it is a default.
    EXPECT_EQ(b.slab_t, 0.2);
    EXPECT_EQ(b.length, 4.5);
    // The multiplier is folded into the count: 2 x 3 bars make 6.
    EXPECT_EQ(b.top1, (Bars{6, 16}));
    // Bars without a count are dropped whole and reported, while stirrups without a spacing keep
    // their diameter.
    EXPECT_EQ(b.bot1, Bars{});
    EXPECT_EQ(b.extras.top1, (ExtraBars{2, 12, std::nullopt}));
    EXPECT_EQ(b.stirrup.dia, 10);
    EXPECT_FALSE(b.stirrup.spacing);
    EXPECT_TRUE(b.parts.empty());
    // The unreadable length does not discard the beam. It brings two messages, one for the text
    // and one for the missing length.
    EXPECT_FALSE(run.plan.beams[1].length);
    const std::vector<std::string> expected = {
        "يحتاج عدد أسياخ: «T16»",
        "الكانات تحتاج تباعد (مثل Ø10@150)",
        "«B5» في الجدول وليس في مسقط الدور «الأرضي» — لم يُضف لهذا الدور",
        "ليس رقماً: «abc»",
        "الكمرة «B1» بدون طول",
    };
    EXPECT_EQ(messages(run.issues), expected);
}

TEST(SimpleBeams, WithoutDrawingCountsEveryMarkedRowIsABeam) {
    // With no counts there is nothing to check the marks against, so both rows are accepted, their
    // count stays unset and no message appears.
    const auto run =
        interpret({}, raw_table("BEAM_SIMPLE", "GROUND", {{"MARK", "L"}, {"B1", "3"}, {"B2", "4"}}),
                  {Mark, Length});
    ASSERT_EQ(run.plan.beams.size(), 2U);
    EXPECT_FALSE(run.plan.beams[0].count);
    EXPECT_TRUE(run.issues.empty());
}

TEST(ContinuousBeams, ChainBarsAndCountPerSpan) {
    const auto run = interpret(
        {{"الأرضي", "B2", 6, 5}},
        raw_table("BEAM_CONT", "GROUND",
                  {{"MARK", "SIZE", "L", "TOP", "BOT", "EXTRA BOT", "EXTRA TOP", "START", "TIES"},
                   {"B2", "300x600", "4", "2T16", "2T16", "", "", "1T20", "T10@150"},
                   {"B2", "300x700", "4.5", "2T16", "3T16", "1T12", "", "1T25", "T10@100"},
                   {"", "", "3", "2T20", "2T16", "", "2T12", "", "T10@150"}}),
        {Mark, Size, Length, Top, Bottom, ExtraBottom, ExtraTop, ExtraTopStart, Ties});
    ASSERT_EQ(run.plan.beams.size(), 1U);
    const auto& b = run.plan.beams[0];
    // The mark is written 6 times and the beam has 3 spans, so it is taken as written on each
    // span: 6 / 3 = 2 beams.
    EXPECT_EQ(b.count, 2);
    EXPECT_FALSE(b.length);
    // The continuous bars are the most frequent ones. The top has 2T16 twice against 2T20 once,
    // the bottom 2T16 twice against 3T16 once.
    EXPECT_EQ(b.top1, (Bars{2, 16}));
    EXPECT_EQ(b.bot1, (Bars{2, 16}));
    // Supports enclose the spans, so n spans give 2n + 1 parts and the span of row s, counted from
    // 0, sits at index 2s + 1.
    EXPECT_EQ(kinds(b), (std::vector<BeamPartKind>{BeamPartKind::Support, BeamPartKind::Span,
                                                   BeamPartKind::Support, BeamPartKind::Span,
                                                   BeamPartKind::Support, BeamPartKind::Span,
                                                   BeamPartKind::Support}));
    EXPECT_EQ(b.parts[0].extras.top1,
              (ExtraBars{1, 20, std::nullopt}));  // start bars, first row only
    // The 1T25 in the start column of the second row is ignored.
    EXPECT_EQ(b.parts[2].extras.top1, ExtraBars{});
    // A span stores only what departs from the beam. The first has the beam's size, the second
    // differs in depth but not in width, and the third repeats the beam's stirrups.
    EXPECT_FALSE(b.parts[1].depth);
    EXPECT_EQ(b.parts[3].depth, 0.7);
    EXPECT_FALSE(b.parts[3].width);
    EXPECT_EQ(b.parts[3].stirrup.spacing, 100);
    EXPECT_FALSE(b.parts[5].stirrup.dia);
    EXPECT_EQ(b.parts[3].extras.bot1, (ExtraBars{1, 12, std::nullopt}));
    // Of the same diameter, only the surplus is added: 3T16 less the continuous 2T16 leaves 1T16
    // over the 4.5 span. It goes to bot2 because bot1 holds the 1T12 of the extra column.
    EXPECT_EQ(b.parts[3].extras.bot2, (ExtraBars{1, 16, 4.5}));
    // With another diameter nothing can be subtracted, so the full 2T20 is added over the span of
    // 3.
    EXPECT_EQ(b.parts[5].extras.top1, (ExtraBars{2, 20, 3}));
    EXPECT_EQ(b.parts[6].extras.top1, (ExtraBars{2, 12, std::nullopt}));  // after the last span
    const std::vector<std::string> expected = {
        "الكمرة «B2» البحر 3: الحديد العلوي 2Ø20 يختلف عن المستمر 2Ø16 — أُضيف 2Ø20 إضافياً بطول "
        "البحر والمستمر يمر فيه أيضاً؛ راجعه",
        "«B2»: الرمز مكتوب 6 مرات على المسقط وللكمرة 3 بحور — اعتُبرت 2 كمرة (الرمز مكتوب على كل "
        "بحر)",
    };
    EXPECT_EQ(messages(run.issues), expected);
    // Rows are counted with the header as 0, so this is the third span; the message about the
    // count points to the beam's first row.
    EXPECT_EQ(run.issues[0].row, 3U);
    EXPECT_EQ(run.issues[1].row, 1U);
}

TEST(ContinuousBeams, MostFrequentBarsTies) {
    struct Case {
        std::vector<std::string> tops;
        Bars continuous;
    };
    // On equal frequency the lighter bars win, compared by count times diameter squared: 2 x 256
    // is less than 2 x 400. For 4T16 and 1T32 both products are 1024.
    const Case cases[] = {
        {{"2T16", "2T20"}, {2, 16}}, {{"2T20", "2T16"}, {2, 16}},
        {{"4T16", "1T32"}, {1, 32}},  // equal steel: the later
        {{"1T32", "4T16"}, {4, 16}}, {{"2T20", "3T16", "3T16"}, {3, 16}},
    };
    for (const auto& c : cases) {
        Cells cells = {{"MARK", "L", "TOP"}};
        for (const auto& top : c.tops)
            cells.push_back({"B1", "3", top});
        const auto run =
            interpret({}, raw_table("BEAM_CONT", "GROUND", cells), {Mark, Length, Top});
        ASSERT_EQ(run.plan.beams.size(), 1U);
        EXPECT_EQ(run.plan.beams[0].top1, c.continuous) << c.tops[0];
    }
}

TEST(ContinuousBeams, CountsThatDoNotDivide) {
    // A count is left as written, without a message, when it is no multiple of the spans (5 over
    // 2, 1 over 2) or when there is a single span.
    const std::pair<double, int> cases[] = {{5, 2}, {1, 2}, {3, 1}};
    for (const auto& [count, spans] : cases) {
        Cells cells = {{"MARK", "L"}};
        for (int s = 0; s < spans; ++s)
            cells.push_back({"B1", "3"});
        const auto run = interpret({{"الأرضي", "B1", count, 2}},
                                   raw_table("BEAM_CONT", "GROUND", cells), {Mark, Length});
        EXPECT_EQ(run.plan.beams[0].count, count);
        EXPECT_TRUE(run.issues.empty());
    }
}

TEST(ContinuousBeams, UnmarkedRowsAfterASkippedBeamAreSkippedWithIt) {
    // The unmarked row before B3 has no beam to join and is dropped silently. The one after B4
    // belongs to B4, so B3 keeps a single span.
    const auto run =
        interpret({{"الأرضي", "B3", 1, 2}},
                  raw_table("BEAM_CONT", "GROUND",
                            {{"MARK", "L"}, {"", "2"}, {"B3", "3"}, {"B4", "4"}, {"", "1"}}),
                  {Mark, Length});
    ASSERT_EQ(run.plan.beams.size(), 1U);
    EXPECT_EQ(kinds(run.plan.beams[0]),
              (std::vector<BeamPartKind>{BeamPartKind::Support, BeamPartKind::Span,
                                         BeamPartKind::Support}));
    EXPECT_EQ(messages(run.issues),
              (std::vector<std::string>{"«B4» في الجدول وليس في مسقط الدور «الأرضي» — لم يُضف "
                                        "لهذا الدور"}));
}

TEST(ContinuousBeams, FirstSpanWithoutBarsTakesTheAgreeingBars) {
    // The blank top cell of the first span neither counts as a vote nor raises an issue; the 2T16
    // of the other two spans becomes continuous.
    const auto run = interpret({},
                               raw_table("BEAM_CONT", "GROUND",
                                         {{"MARK", "L", "TOP", "BOT"},
                                          {"B6", "3", "", "2T12"},
                                          {"B6", "4", "2T16", "2T12"},
                                          {"B6", "2.5", "2T16", "2T12"}}),
                               {Mark, Length, Top, Bottom});
    ASSERT_EQ(run.plan.beams.size(), 1U);
    EXPECT_EQ(run.plan.beams[0].top1, (Bars{2, 16}));
    EXPECT_EQ(run.plan.beams[0].bot1, (Bars{2, 12}));
    EXPECT_TRUE(run.issues.empty());
}

TEST(ContinuousBeams, SpanWithoutLength) {
    const auto run =
        interpret({}, raw_table("BEAM_CONT", "GROUND", {{"MARK", "L"}, {"B7", ""}, {"B7", "4"}}),
                  {Mark, Length});
    // One message names the beam, and the span that has a length adds none.
    EXPECT_EQ(messages(run.issues), (std::vector<std::string>{"بحر بدون طول في الكمرة «B7»"}));
}

}  // namespace
}  // namespace zorv::cad_import
