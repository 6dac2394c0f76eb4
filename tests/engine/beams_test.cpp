/*
 * Checks the quantities and status messages that calc_beam works out for one beam row. A simple
 * beam has a length and carries all its concrete and steel itself. A continuous beam is a run of
 * supports, spans and cantilevers: the beam keeps the long bars, each part carries its own
 * concrete, stirrups and extra bars, and values a part lacks come from the beam. Most tests take a
 * complete beam from simple_beam or continuous_beam and change one input, so a different result
 * can be traced to that input.
 */
#include "engine/beams.hpp"

#include <gtest/gtest.h>

#include <array>

namespace zorv::engine {
namespace {

using model::BeamPartKind;

// Expected values rest on these defaults: 0.395, 0.888 and 1.578 kg per metre for bars of 8, 12
// and 16 mm, and a cover of 30 mm. Changing a default changes most numbers below.
const model::Settings settings;

// Complete enough to get the "✓" status, so a warning in a test comes from what that test changed.
// Bars are written as count and diameter in millimetres, the section in metres.
model::Beam simple_beam() {
    model::Beam beam;
    beam.floor = "الأول";
    beam.width = 0.25;
    beam.depth = 0.6;
    beam.slab_t = 0.15;
    beam.length = 5;
    beam.top1 = {2, 12};
    beam.bot1 = {3, 16};
    beam.stirrup.dia = 8;
    beam.stirrup.spacing = 200;
    return beam;
}

// No length means a field left unfilled, which the status checks treat as missing.
model::BeamPart part(BeamPartKind kind, std::optional<double> length) {
    model::BeamPart p;
    p.kind = kind;
    p.length = length;
    return p;
}

// Supports of 0.3 m around spans of 5 m and 4 m: 9.9 m in all.
model::Beam continuous_beam() {
    model::Beam beam = simple_beam();
    // The length is cleared because the parts supply it; a value left here would be compared with
    // their sum. Section, bars and stirrups stay on the beam for the parts to inherit.
    beam.length = std::nullopt;
    beam.parts = {part(BeamPartKind::Support, 0.3), part(BeamPartKind::Span, 5),
                  part(BeamPartKind::Support, 0.3), part(BeamPartKind::Span, 4),
                  part(BeamPartKind::Support, 0.3)};
    return beam;
}

TEST(SimpleBeam, Quantities) {
    const auto output = calc_beam(settings, simple_beam());
    const auto& beam = output.beam;
    EXPECT_TRUE(output.parts.empty());
    EXPECT_EQ(beam.floor, "الأول");
    EXPECT_EQ(beam.length, 5);
    // Concrete is counted below the slab only: 0.6 less 0.15 leaves 0.45 m.
    EXPECT_DOUBLE_EQ(beam.concrete, 0.45 * 0.25 * 5);
    // Bars run the length and anchor 40 diameters at each end.
    EXPECT_DOUBLE_EQ(beam.continuous[0], 0.888 * 2 * 5.96);
    // 16 mm bars add 2 x 40 x 0.016 = 1.28 m to the 5 m; the 12 mm bars above add 0.96 m.
    EXPECT_DOUBLE_EQ(beam.continuous[2], 1.578 * 3 * 6.28);
    EXPECT_EQ(beam.continuous[1], 0);
    EXPECT_EQ(beam.continuous[4], 0);
    EXPECT_EQ(beam.extra_len, (std::array<double, 4>{}));
    EXPECT_EQ(beam.extra, (std::array<double, 4>{}));
    EXPECT_EQ(beam.stirrup_dia, 8);
    EXPECT_EQ(beam.stirrup_dist, 5);
    // 5 m at 200 mm makes 25 gaps, and one more stirrup closes the last gap.
    EXPECT_EQ(beam.stirrup_count, 26);
    // Inside the cover the stirrup measures 0.19 by 0.54 m, so its perimeter is 1.46 m; 0.16 m is
    // added on top.
    EXPECT_DOUBLE_EQ(beam.stirrup_len, 1.62);
    EXPECT_DOUBLE_EQ(beam.stirrups, 0.395 * 26 * 1.62);
    EXPECT_DOUBLE_EQ(beam.steel, beam.continuous[0] + beam.continuous[2] + beam.stirrups);
    EXPECT_DOUBLE_EQ(beam.ratio, beam.steel / beam.concrete);
    EXPECT_EQ(beam.check, "✓");
}

TEST(SimpleBeam, CountMultipliesEverything) {
    auto row = simple_beam();
    // Extra bars are count, diameter and length. They are included so that the comparison of steel
    // covers them as well.
    row.extras.bot1 = {2, 16, 3};
    const auto one = calc_beam(settings, row).beam;
    row.count = 3;
    const auto three = calc_beam(settings, row).beam;
    EXPECT_DOUBLE_EQ(three.concrete, 3 * one.concrete);
    EXPECT_DOUBLE_EQ(three.steel, 3 * one.steel);
    EXPECT_EQ(three.stirrup_count, one.stirrup_count);  // per beam
}

TEST(SimpleBeam, StirrupsWithDenseZonesAndLegs) {
    struct Case {
        std::optional<double> legs, dense_spacing, dense_length;
        double count, cut_length;
    };
    // A dense zone lies at each end: two of 1 m at 100 mm give 20 gaps, the 3 m between them 15,
    // and one more makes 36. Dense spacing without a length changes nothing. Four legs are two
    // full stirrups, 3.24 m; three are one stirrup plus a single tie of 0.54 + 0.16 m, hence 2.32
    // m. Zero legs count as not given.
    const Case cases[] = {
        {{}, {}, {}, 26, 1.62}, {{}, 100, 1, 36, 1.62}, {0, {}, {}, 26, 1.62},
        {3, {}, {}, 26, 2.32},  {4, {}, {}, 26, 3.24},  {{}, 100, {}, 26, 1.62},
        {{}, 100, 4, 51, 1.62},  // each zone cut to 2.5 m
    };
    for (const auto& c : cases) {
        auto row = simple_beam();
        row.stirrup.legs = c.legs;
        row.stirrup.dense_spacing = c.dense_spacing;
        row.stirrup.dense_length = c.dense_length;
        const auto beam = calc_beam(settings, row).beam;
        EXPECT_EQ(beam.stirrup_count, c.count);
        EXPECT_DOUBLE_EQ(beam.stirrup_len, c.cut_length);
    }
}

TEST(SimpleBeam, NoStirrupsWithoutSpacingOrSection) {
    // A zero spacing gives none rather than an endless count; a stirrup
    // round a section without width or depth would have a negative length.
    const std::array<void (*)(model::Beam&), 4> changes = {
        [](model::Beam& b) { b.stirrup.spacing = 0; },
        [](model::Beam& b) { b.width = 0; },
        [](model::Beam& b) { b.depth = 0; },
        [](model::Beam& b) { b.width = std::nullopt; },
    };
    for (const auto change : changes) {
        auto row = simple_beam();
        change(row);
        const auto beam = calc_beam(settings, row).beam;
        EXPECT_EQ(beam.stirrup_count, 0);
        EXPECT_EQ(beam.stirrup_len, 0);
        EXPECT_EQ(beam.stirrups, 0);
        // A negative stirrup length would show up here as negative weight taken off the long bars.
        EXPECT_GE(beam.steel, 0);
    }
}

TEST(SimpleBeam, ExtraBarLengths) {
    auto row = simple_beam();
    row.extras.bot1 = {2, 16, {}};  // defaults to 0.8 of the span
    row.extras.bot2 = {2, 12, 1.5};
    row.extras.top1 = {2, 16, {}};  // a top set has no default
    row.extras.top2 = {{}, 16, 2};  // no count: not measured
    const auto beam = calc_beam(settings, row).beam;
    // The order is top1, top2, bot1, bot2. The default for bot1 is 0.8 x 5 = 4 m. top2 shows 0
    // although a length of 2 is given, because a set without a count is left out.
    EXPECT_EQ(beam.extra_len, (std::array<double, 4>{0, 0, 4, 1.5}));
    EXPECT_DOUBLE_EQ(beam.extra[2], 1.578 * 2 * 4);
    EXPECT_DOUBLE_EQ(beam.extra[3], 0.888 * 2 * 1.5);
    EXPECT_EQ(beam.extra[0], 0);
    EXPECT_EQ(beam.check, "⚠ بيانات حديد ناقصة");  // top2 has a diameter without a count
}

TEST(SimpleBeam, ContinuousBarsAreLappedOverStock) {
    auto row = simple_beam();
    // With one bottom bar and nothing else, the weight divided by 1.578 is the bar length itself.
    row.top1 = {};
    row.bot1 = {1, 16};
    row.stirrup = {};
    row.length = 9.3;
    // 9.3 + 1.28 = 10.58 m still fits a stock bar, so no lap is added.
    EXPECT_DOUBLE_EQ(calc_beam(settings, row).beam.continuous[2], 1.578 * 10.58);
    row.length = 14;
    // 14 + 1.28 = 15.28 m is longer than a stock bar and gains 0.8 m of lap, which is 50 diameters
    // of 16 mm.
    EXPECT_DOUBLE_EQ(calc_beam(settings, row).beam.continuous[2], 1.578 * 16.08);
}

TEST(SimpleBeam, StatusOrder) {
    struct Case {
        const char* name;
        void (*change)(model::Beam&);
        std::string_view expected;
    };
    // Only one message is shown per beam. Half-filled data differs from absent data: a stirrup
    // diameter without spacing is incomplete, while a wholly empty stirrup means that there are
    // none. The top extra needs a typed length since it has no default.
    const Case cases[] = {
        {"complete", [](model::Beam&) {}, "✓"},
        {"no depth", [](model::Beam& b) { b.depth = std::nullopt; }, "⚠ أبعاد ناقصة"},
        {"no length", [](model::Beam& b) { b.length = std::nullopt; },
         "⚠ أدخل الطول أو صفوف البحور"},
        {"no floor", [](model::Beam& b) { b.floor.clear(); }, "⚠ حدد الدور"},
        {"side bars without diameter",
         [](model::Beam& b) {
             b.side = {2, {}};
         },
         "⚠ بيانات حديد ناقصة"},
        {"extra without count",
         [](model::Beam& b) {
             b.extras.bot2 = {{}, 12, 2};
         },
         "⚠ بيانات حديد ناقصة"},
        {"stirrup without spacing", [](model::Beam& b) { b.stirrup.spacing = std::nullopt; },
         "⚠ بيانات حديد ناقصة"},
        {"top extra without length",
         [](model::Beam& b) {
             b.extras.top1 = {2, 16, {}};
         },
         "⚠ أدخل طول السيخ الإضافي"},
        {"no bottom bars", [](model::Beam& b) { b.bot1 = {}; }, "⚠ بدون سفلي/كانات"},
        {"no stirrups", [](model::Beam& b) { b.stirrup = {}; }, "⚠ بدون سفلي/كانات"},
    };
    for (const auto& c : cases) {
        auto row = simple_beam();
        c.change(row);
        EXPECT_EQ(calc_beam(settings, row).beam.check, c.expected) << c.name;
    }
}

TEST(ContinuousBeam, PartsCarryConcreteAndStirrups) {
    auto row = continuous_beam();
    row.count = 2;
    const auto output = calc_beam(settings, row);
    const auto& beam = output.beam;
    ASSERT_EQ(output.parts.size(), 5u);
    EXPECT_DOUBLE_EQ(beam.length, 9.9);
    // Concrete and stirrups stay at zero on the beam because its parts carry them; filling both
    // would count them twice in a total.
    EXPECT_EQ(beam.concrete, 0);
    EXPECT_EQ(beam.stirrup_dist, 0);
    EXPECT_EQ(beam.stirrup_count, 0);
    EXPECT_EQ(beam.stirrups, 0);
    EXPECT_EQ(beam.stirrup_dia, 8);
    // Long bars run through the whole 9.9 m and anchor only at its two ends, so 1.28 m is added
    // once and not per span. The factor 2 is the beam count.
    EXPECT_DOUBLE_EQ(beam.continuous[2], 1.578 * 3 * 2 * (9.9 + 1.28));

    const auto& span = output.parts[1];
    EXPECT_EQ(span.floor, "الأول");
    EXPECT_EQ(span.length, 5);
    EXPECT_DOUBLE_EQ(span.concrete, 5 * 0.45 * 2 * 0.25);
    EXPECT_EQ(span.continuous, (std::array<double, 5>{}));
    EXPECT_EQ(span.stirrup_dist, 5);
    EXPECT_EQ(span.stirrup_count, 26);
    // The weight is for both beams, but the count of 26 above is for one.
    EXPECT_DOUBLE_EQ(span.stirrups, 0.395 * 2 * 26 * 1.62);
    EXPECT_DOUBLE_EQ(span.steel, span.stirrups);
    EXPECT_EQ(span.ratio, 0);
    EXPECT_EQ(span.check, "✓");

    // No stirrups run through a support without its own spacing.
    const auto& support = output.parts[0];
    EXPECT_DOUBLE_EQ(support.concrete, 0.3 * 0.45 * 2 * 0.25);
    EXPECT_EQ(support.stirrup_dist, 0);
    EXPECT_EQ(support.stirrups, 0);
    EXPECT_EQ(support.stirrup_dia, 8);
    EXPECT_EQ(support.check, "✓");

    // The ratio is given on the beam alone and needs sums over the whole run: the beam's long bars
    // plus the steel of the parts, divided by the concrete of the parts.
    double steel = beam.steel;
    double concrete = 0;
    for (const auto& p : output.parts) {
        steel += p.steel;
        concrete += p.concrete;
    }
    EXPECT_DOUBLE_EQ(beam.ratio, steel / concrete);
    EXPECT_EQ(beam.check, "✓ مستمرة 2 بحور");
}

TEST(ContinuousBeam, SupportWithItsOwnSpacingHasStirrups) {
    auto row = continuous_beam();
    row.parts[0].stirrup.spacing = 100;
    const auto support = calc_beam(settings, row).parts[0];
    EXPECT_EQ(support.stirrup_dist, 0.3);
    // Three gaps of 0.1 m and a closing stirrup. In doubles 0.3 / 0.1 comes out just below 3, so a
    // count truncated from that quotient would give 3 stirrups instead of 4.
    EXPECT_EQ(support.stirrup_count, 4);
    EXPECT_DOUBLE_EQ(support.stirrups, 0.395 * 4 * 1.62);
}

TEST(ContinuousBeam, EachSectionValueIsInheritedSeparately) {
    auto row = continuous_beam();
    auto& span = row.parts[1];
    span.depth = 0.8;  // own depth, beam's width
    span.slab_t = 0;   // a given 0 is its own
    span.stirrup.legs = 4;
    span.floor = "الثاني";
    const auto result = calc_beam(settings, row).parts[1];
    // With its own slab thickness of 0 the full 0.8 m counts. Treating 0 as missing would bring in
    // the beam's 0.15 m.
    EXPECT_DOUBLE_EQ(result.concrete, 5 * 0.8 * 1 * 0.25);
    // Four legs make two stirrups, each 0.74 by 0.19 m inside the cover plus 0.16 m. The diameter
    // still comes from the beam.
    EXPECT_DOUBLE_EQ(result.stirrup_len, 2 * (2 * 0.74 + 2 * 0.19 + 0.16));
    EXPECT_EQ(result.floor, "الثاني");
}

TEST(ContinuousBeam, LengthMustMatchTheParts) {
    auto row = continuous_beam();
    // 100 mm off the sum of 9.9 m draws the warning, and the sum is what gets used.
    row.length = 9.8;
    EXPECT_EQ(calc_beam(settings, row).beam.check,
              "⚠ الطول ≠ مجموع البحور والركائز (اعتُمد المجموع)");
    EXPECT_DOUBLE_EQ(calc_beam(settings, row).beam.length, 9.9);
    // A difference of 5 mm is accepted as rounding and leaves the normal status.
    row.length = 9.905;
    EXPECT_EQ(calc_beam(settings, row).beam.check, "✓ مستمرة 2 بحور");
}

TEST(ContinuousBeam, SpanAndCantileverCount) {
    struct Case {
        std::vector<BeamPartKind> kinds;
        std::string_view expected;
    };
    using enum BeamPartKind;
    // Supports are not counted, and cantilevers are named only when there are some. A run without
    // any span still gets a normal status with 0.
    const Case cases[] = {
        {{Span, Support, Span, Support, Span}, "✓ مستمرة 3 بحور"},
        {{Support, Support}, "✓ مستمرة 0 بحور"},
        {{Span, Support, Span, Support, Span, Support, Cantilever}, "✓ مستمرة 3 بحور + 1 كابولي"},
        {{Cantilever, Support, Span, Support, Cantilever}, "✓ مستمرة 1 بحور + 2 كابولي"},
    };
    for (const auto& c : cases) {
        auto row = continuous_beam();
        row.parts.clear();
        for (const auto kind : c.kinds)
            row.parts.push_back(part(kind, 1));
        EXPECT_EQ(calc_beam(settings, row).beam.check, c.expected);
    }
}

TEST(ContinuousBeam, BeamLevelBottomExtrasHaveNoDefault) {
    auto row = continuous_beam();
    row.extras.bot1 = {2, 16, {}};
    const auto beam = calc_beam(settings, row).beam;
    // The 0.8 default needs a single span to measure. A run of several has none, so the bars stay
    // at zero length and the user is asked for one.
    EXPECT_EQ(beam.extra_len[2], 0);
    EXPECT_EQ(beam.extra[2], 0);
    EXPECT_EQ(beam.check, "⚠ أدخل طول السيخ الإضافي");
}

// Top extra bars of part `index` with 2 bars of 16 mm and no length.
double default_top_length(model::Beam row, std::size_t index) {
    // The row is the function's own copy, so callers can reuse theirs. The index is not checked
    // and must be that of an existing part.
    row.parts[index].extras.top1 = {2, 16, {}};
    return calc_beam(settings, row).parts[index].extra_len[0];
}

TEST(PartExtras, TopBarsOverASupportReachIntoTheSpans) {
    const auto row = continuous_beam();
    // A third of each neighbour, as 0.33 of its length, on top of the support: 0.3 + 1.65 + 1.32 =
    // 3.27 m.
    EXPECT_DOUBLE_EQ(default_top_length(row, 2), 0.3 + 9 * 0.33);
    // At the ends of the run the bars anchor: 0.3 + 0.33 x 5 + 0.64
    EXPECT_DOUBLE_EQ(default_top_length(row, 0), 2.59);
    EXPECT_DOUBLE_EQ(default_top_length(row, 4), 0.3 + 4 * 0.33 + 0.64);
    // A span has no default.
    EXPECT_EQ(default_top_length(row, 1), 0);
}

TEST(PartExtras, SupportBesideASpanWithoutLengthAnchors) {
    auto row = continuous_beam();
    row.parts[1].length = std::nullopt;
    // The side without a usable span is treated like the end of the run, with an anchorage of 40 x
    // 0.016 = 0.64 m in place of the reach into it.
    EXPECT_DOUBLE_EQ(default_top_length(row, 2), 0.3 + 4 * 0.33 + 0.64);
}

TEST(PartExtras, CantileverTopBarsLookBackThenForward) {
    using enum BeamPartKind;
    // The expected length adds up the bend, the cantilever, the width of the support beside it and
    // a reach beyond. That reach is the larger of the cantilever's own length and 0.33 of the span
    // past the support: 1.5 against 1.32 for a 4 m span, but 1.98 for one of 6 m.
    struct Case {
        const char* name;
        std::vector<model::BeamPart> parts;
        std::size_t cantilever;
        double expected;
    };
    // Depth 0.6 less two covers of 30 mm: a 0.54 m bend at the tip.
    const Case cases[] = {
        {"after a support after a span",
         {part(Span, 4), part(Support, 0.3), part(Cantilever, 1.5)},
         2,
         0.54 + 1.5 + 0.3 + 1.5},
        {"before a support before a span",
         {part(Cantilever, 1.5), part(Support, 0.3), part(Span, 4)},
         0,
         3.84},
        {"long back span",
         {part(Span, 6), part(Support, 0.3), part(Cantilever, 1.5)},
         2,
         0.54 + 1.98 + 0.3 + 1.5},
        {"support first, no span behind",
         {part(Support, 0.4), part(Cantilever, 1.5)},
         1,
         0.54 + 1.5 + 0.4 + 1.5},
        {"behind wins over ahead",
         {part(Support, 0.2), part(Cantilever, 1), part(Support, 0.5), part(Span, 9)},
         1,
         0.54 + 1 + 0.2 + 1},
        {"no support beside it", {part(Span, 4), part(Cantilever, 1.5)}, 1, 0.54 + 1.5 + 1.5},
        {"alone", {part(Cantilever, 1.5)}, 0, 0.54 + 1.5 + 1.5},
        {"support without length",
         {part(Span, 4), part(Support, {}), part(Cantilever, 1.5)},
         2,
         0.54 + 1.5 + 1.5},
    };
    for (const auto& c : cases) {
        auto row = continuous_beam();
        row.parts = c.parts;
        // The support behind is taken even when no span follows it, so a 9 m span ahead plays no
        // part. Without a support, or with one that has no width, that term drops out and the rest
        // still adds up.
        EXPECT_DOUBLE_EQ(default_top_length(row, c.cantilever), c.expected) << c.name;
    }
}

TEST(PartExtras, BottomBarsDefaultOnlyInSpans) {
    auto row = continuous_beam();
    for (auto& p : row.parts)
        p.extras.bot1 = {2, 16, {}};
    const auto output = calc_beam(settings, row);
    // 0.8 of the part's own length, 4 m here and 3.2 m for the 4 m span; a support has nothing to
    // take it from and asks for a length.
    EXPECT_DOUBLE_EQ(output.parts[1].extra_len[2], 4);
    EXPECT_DOUBLE_EQ(output.parts[1].extra[2], 1.578 * 2 * 4);
    EXPECT_DOUBLE_EQ(output.parts[3].extra_len[2], 3.2);
    EXPECT_EQ(output.parts[0].extra_len[2], 0);
    EXPECT_EQ(output.parts[0].check, "⚠ أدخل طول السيخ الإضافي");
    EXPECT_EQ(output.parts[1].check, "✓");
}

TEST(PartStatus, Order) {
    struct Case {
        const char* name;
        std::size_t index;
        void (*change)(model::BeamPart&);
        std::string_view expected;
    };
    // The three missing lengths have a message per kind of part. A stirrup diameter of 0 is the
    // part's own value and is not replaced by the beam's 8. It matters only where stirrups are
    // placed, so a support without its own spacing still passes.
    const Case cases[] = {
        {"support width", 0, [](model::BeamPart& p) { p.length = std::nullopt; },
         "⚠ أدخل عرض الركيزة"},
        {"span length", 1, [](model::BeamPart& p) { p.length = std::nullopt; }, "⚠ أدخل طول البحر"},
        {"cantilever length", 1,
         [](model::BeamPart& p) {
             p.kind = BeamPartKind::Cantilever;
             p.length = std::nullopt;
         },
         "⚠ أدخل طول الكابولي"},
        {"extra count without diameter", 1,
         [](model::BeamPart& p) {
             p.extras.top2 = {2, {}, 3};
         },
         "⚠ بيانات حديد ناقصة"},
        {"span top extra without length", 1,
         [](model::BeamPart& p) {
             p.extras.top1 = {2, 16, {}};
         },
         "⚠ أدخل طول السيخ الإضافي"},
        {"span without stirrup diameter", 1, [](model::BeamPart& p) { p.stirrup.dia = 0; },
         "⚠ قطر الكانات غير محدد"},
        {"support without stirrup diameter", 0, [](model::BeamPart& p) { p.stirrup.dia = 0; }, "✓"},
    };
    for (const auto& c : cases) {
        auto row = continuous_beam();
        c.change(row.parts[c.index]);
        EXPECT_EQ(calc_beam(settings, row).parts[c.index].check, c.expected) << c.name;
    }
}

TEST(PartStatus, SpanInheritsTheBeamsStirrupDiameter) {
    auto row = continuous_beam();
    row.stirrup.dia = std::nullopt;
    row.parts[1].stirrup.dia = 10;
    // Part 1 brings its own 10 mm and is complete. Part 3 has nothing to inherit, and the beam is
    // left with a spacing but no diameter, so each gets its own warning.
    const auto output = calc_beam(settings, row);
    EXPECT_EQ(output.parts[1].check, "✓");
    EXPECT_EQ(output.parts[1].stirrup_dia, 10);
    EXPECT_EQ(output.parts[3].check, "⚠ قطر الكانات غير محدد");
    EXPECT_EQ(output.beam.check, "⚠ بيانات حديد ناقصة");  // beam spacing without diameter
}

TEST(ContinuousBeam, PartWithoutWidthInheritsNoStirrupsFromNothing) {
    // Neither the part nor the beam gives a width: no concrete, no stirrups.
    auto row = continuous_beam();
    row.width = std::nullopt;
    const auto span = calc_beam(settings, row).parts[1];
    EXPECT_EQ(span.concrete, 0);
    EXPECT_EQ(span.stirrups, 0);
    // The cut length has to be zero as well; working it out from a width of nothing less two
    // covers would give a wrong figure.
    EXPECT_EQ(span.stirrup_len, 0);
}

}  // namespace
}  // namespace zorv::engine
