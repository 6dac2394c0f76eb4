/*
 * Checks calc_tie_beam: concrete, blinding, longitudinal bars, stirrups and one status text. The
 * parts need different inputs: blinding takes width and length, straight bars the length, stirrups
 * the whole section, and extra bars just their own data. Most tests remove or change one input of
 * a complete beam and check which parts survive. The count multiplies the quantities, but the
 * stirrup count and cut length are for one beam.
 */
#include "engine/tie_beams.hpp"

#include <gtest/gtest.h>

namespace zorv::engine {
namespace {

const model::Settings settings;

// Bars are {number, diameter}, extra bars add a length, and a stirrup is {diameter, spacing,
// legs}. Legs are left empty to use the default of 2.
model::TieBeam tie_beam_0_3x0_6x5() {
    model::TieBeam row;
    row.count = 2;
    row.width = 0.3;
    row.depth = 0.6;
    row.length = 5;
    row.top = {3, 16};
    row.bot = {3, 16};
    row.side = {2, 12};
    row.extra_bot = {2, 16, 2};
    row.stirrup = {8, 200, {}};
    return row;
}

TEST(TieBeam, WorkedExample) {
    const auto result = calc_tie_beam(settings, tie_beam_0_3x0_6x5());
    EXPECT_DOUBLE_EQ(result.concrete, 1.8);
    // 2 beams x 5 m x (0.3 + 0.2) x 0.1: the blinding is 0.1 m wider on each side and 0.1 m thick.
    EXPECT_DOUBLE_EQ(result.blinding, 0.5);
    // 6 bars of 5 + 2 x 0.64 anchorage
    EXPECT_DOUBLE_EQ(result.top, 1.578 * 6 * 6.28);
    EXPECT_DOUBLE_EQ(result.bot, result.top);
    // Two side bars in each of 2 beams, 5 + 2 x 0.48 m long; the anchorage is 40 diameters, as it
    // is for the 16 mm bars.
    EXPECT_DOUBLE_EQ(result.side, 0.888 * 4 * 5.96);
    EXPECT_DOUBLE_EQ(result.extra_bot, 1.578 * 4 * 2);
    EXPECT_EQ(result.extra_top, 0);
    // 5 m at 200 mm is 25 spaces, so 26 stirrups in one beam.
    EXPECT_EQ(result.stirrup_count, 26);
    // Around the inner section, 2 x (0.2 + 0.5) + 0.16 = 1.56 m, compared exactly to hold the
    // order of the additions.
    EXPECT_EQ(result.stirrup_len, 1.5599999999999998);
    EXPECT_DOUBLE_EQ(result.stirrups, 2 * 26 * 1.56 * 0.395);
    EXPECT_NEAR(result.steel, 184.7544, 1e-9);
    EXPECT_DOUBLE_EQ(result.ratio, result.steel / result.concrete);
    EXPECT_EQ(result.check, "✓");
}

TEST(TieBeam, StirrupLegs) {
    struct Case {
        double legs;
        double expected;
    };
    // Inner section 0.2 x 0.5, hooks 0.16 m.
    const Case cases[] = {{2, 1.56}, {3, 1.56 + 0.66}, {4, 2 * 1.56}, {1, 0.66}};
    for (const auto& c : cases) {
        auto row = tie_beam_0_3x0_6x5();
        row.stirrup.legs = c.legs;
        EXPECT_DOUBLE_EQ(calc_tie_beam(settings, row).stirrup_len, c.expected) << c.legs;
    }
}

TEST(TieBeam, ZeroLengthHasOneStirrup) {
    auto row = tie_beam_0_3x0_6x5();
    // Zero spaces still make one stirrup, since the count is one more than the spaces. A given
    // length of 0 is not a missing one.
    row.length = 0;
    const auto result = calc_tie_beam(settings, row);
    EXPECT_EQ(result.stirrup_count, 1);
    EXPECT_EQ(result.concrete, 0);
}

TEST(TieBeam, BlindingNeedsOnlyWidthAndLength) {
    auto row = tie_beam_0_3x0_6x5();
    row.depth = std::nullopt;
    const auto result = calc_tie_beam(settings, row);
    EXPECT_DOUBLE_EQ(result.blinding, 0.5);
    EXPECT_EQ(result.concrete, 0);
    EXPECT_EQ(result.check, "⚠ أبعاد ناقصة");
}

TEST(TieBeam, StirrupsNeedTheWholeSection) {
    // Without the width or depth a stirrup has no size: no negative lengths.
    for (auto missing : {&model::TieBeam::width, &model::TieBeam::depth}) {
        auto row = tie_beam_0_3x0_6x5();
        // A missing width read as 0 would make the inner width 0 - 0.1 = -0.1 m.
        row.*missing = std::nullopt;
        const auto result = calc_tie_beam(settings, row);
        EXPECT_EQ(result.stirrup_count, 0);
        EXPECT_EQ(result.stirrup_len, 0);
        EXPECT_EQ(result.stirrups, 0);
        EXPECT_GT(result.top, 0);  // bars need only the length
        EXPECT_EQ(result.check, "⚠ أبعاد ناقصة");
    }
}

TEST(TieBeam, NegativeDepthCountsAsNoConcrete) {
    auto row = tie_beam_0_3x0_6x5();
    row.depth = -0.2;
    const auto result = calc_tie_beam(settings, row);
    // The volume stops at 0, and the ratio is then 0 instead of a division by it. The status stays
    // "✓" because the depth is present, whatever its sign.
    EXPECT_EQ(result.concrete, 0);
    EXPECT_EQ(result.ratio, 0);
    EXPECT_EQ(result.check, "✓");
}

TEST(TieBeam, ExtraBarsNeedNoDimensions) {
    model::TieBeam row;
    row.extra_top = {2, 16, 3};
    const auto result = calc_tie_beam(settings, row);
    EXPECT_DOUBLE_EQ(result.extra_top, 1.578 * 2 * 3);
    EXPECT_DOUBLE_EQ(result.steel, result.extra_top);
    // This row also lacks main bars and stirrups, so the missing dimensions are reported ahead of
    // those.
    EXPECT_EQ(result.check, "⚠ أبعاد ناقصة");
}

TEST(TieBeam, StatusOrder) {
    struct Case {
        const char* name;
        void (*change)(model::TieBeam&);
        std::string_view expected;
    };
    // Side and extra bars are optional, but half-filled ones are reported. When both main bars and
    // stirrups are missing, as in the last case, the bars are named first.
    const Case cases[] = {
        {"complete", [](model::TieBeam&) {}, "✓"},
        {"no side or extra bars",
         [](model::TieBeam& r) {
             r.side = {};
             r.extra_bot = {};
         },
         "✓"},
        {"no length", [](model::TieBeam& r) { r.length = std::nullopt; }, "⚠ أبعاد ناقصة"},
        {"top without diameter", [](model::TieBeam& r) { r.top.dia = std::nullopt; },
         "⚠ بيانات حديد ناقصة"},
        {"side without count", [](model::TieBeam& r) { r.side.n = std::nullopt; },
         "⚠ بيانات حديد ناقصة"},
        {"extra without length", [](model::TieBeam& r) { r.extra_bot.length = std::nullopt; },
         "⚠ بيانات حديد ناقصة"},
        {"stirrup without spacing", [](model::TieBeam& r) { r.stirrup.spacing = std::nullopt; },
         "⚠ بيانات حديد ناقصة"},
        {"no bottom bars", [](model::TieBeam& r) { r.bot = {}; }, "⚠ بدون علوي/سفلي"},
        {"no stirrups", [](model::TieBeam& r) { r.stirrup = {}; }, "⚠ بدون كانات"},
        {"no bars and no stirrups",
         [](model::TieBeam& r) {
             r.top = {};
             r.stirrup = {};
         },
         "⚠ بدون علوي/سفلي"},
    };
    for (const auto& c : cases) {
        auto row = tie_beam_0_3x0_6x5();
        c.change(row);
        EXPECT_EQ(calc_tie_beam(settings, row).check, c.expected) << c.name;
    }
}

}  // namespace
}  // namespace zorv::engine
