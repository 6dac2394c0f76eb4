/*
 * Checks how build_pricing turns a summary, the settings and a list of unit prices into nine
 * numbered sections, and how the rounding helpers behave. Most tests start from a Priced bill of
 * zeros, set a few quantities or prices, and then call pricing(), which reads the fields as they
 * are at that moment. Only lines with a positive quantity are numbered, and a total needs a price
 * as well. Sections of part one follow the bill items, while those of part two list materials and
 * are totalled apart.
 */
#include "boq/pricing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "bill_lookup.hpp"
#include "boq/summary.hpp"

namespace zorv::boq {
namespace {

using testing::line;

// NaN differs even from itself, so results are tested with std::isnan.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// A bill of zeros with the default settings, to set quantities in.
struct Priced {
    // Changing the settings does not rebuild the summary, which was made from a default project.
    // Only pricing() sees the change.
    model::Settings settings;
    SummaryResult summary = build_summary(model::Project{}, engine::CalcResult{});
    std::vector<model::UnitPrice> prices;

    BoqItem& item(std::string_view code) {
        // Casting const away is allowed because summary is a non-const member and this method runs
        // on a non-const Priced.
        return const_cast<BoqItem&>(testing::item(summary, code));
    }
    PricingResult pricing() const { return build_pricing(settings, summary, prices); }
};

// Blank codes are kept, so a position in the result is the position of the line in the section.
std::vector<std::string> codes_of(const PricedSection& section) {
    std::vector<std::string> codes;
    for (const PricedLine& entry : section.lines)
        codes.push_back(entry.code);
    return codes;
}

TEST(Pricing, NineSectionsInTwoParts) {
    const auto pricing = Priced{}.pricing();
    const std::pair<const char*, int> expected[] = {
        {"أعمال الحفر والردم", 1},
        {"الخرسانة العادية", 1},
        {"الخرسانة المسلحة", 1},
        {"حديد التسليح (توريد وتشكيل وتركيب)", 1},
        {"أعمال الطابوق", 1},
        {"الخرسانة الجاهزة حسب الرتبة ونوع الأسمنت", 2},
        {"حديد التسليح حسب القطر (شامل الهالك)", 2},
        {"الطابوق ومواد المونة", 2},
        {"مواد الردم", 2},
    };
    ASSERT_EQ(pricing.sections.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(pricing.sections[i].title, expected[i].first);
        EXPECT_EQ(pricing.sections[i].part, expected[i].second);
    }
    // Earthworks have 3 lines, as item 1.4 is listed under the fill materials. Ready-mixed
    // concrete has three cement lines for each of 7 grades and one for ungraded concrete. Steel
    // has 12 diameters and one unassigned line, and the block materials are 10 types and 3 mortar
    // materials.
    const std::size_t line_counts[] = {3, 3, 15, 11, 10, 7 * 3 + 1, 12 + 1, 10 + 3, 1};
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ(pricing.sections[i].lines.size(), line_counts[i]) << "section " << i + 1;
}

// Numbering depends on quantities alone, so an unpriced bill can still be handed out for filling
// in prices.
TEST(Pricing, WithoutPricesLinesAreNumberedButNothingIsTotalled) {
    Priced bill;
    bill.item("1.1").gross = 100;
    bill.item("3.1").gross = 10;
    bill.item("3.3").gross = 2;
    const auto pricing = bill.pricing();
    for (const auto& section : pricing.sections) {
        EXPECT_FALSE(section.total);
        for (const auto& entry : section.lines) {
            EXPECT_FALSE(entry.price);
            EXPECT_FALSE(entry.total);
        }
    }
    EXPECT_FALSE(pricing.part1_total);
    EXPECT_FALSE(pricing.part2_total);
    EXPECT_EQ(pricing.sections[0].no, 1u);
    EXPECT_EQ(codes_of(pricing.sections[0]), (std::vector<std::string>{"1.1", "", ""}));
    EXPECT_EQ(pricing.sections[1].no, 0u);  // no plain concrete
    EXPECT_EQ(codes_of(pricing.sections[1]), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(pricing.sections[2].no, 2u);
    EXPECT_EQ(line(pricing, "q:3.1").code, "2.1");
    EXPECT_EQ(line(pricing, "q:3.2").code, "");
    // Follows 2.1 directly, since 3.2 has no quantity and uses up no number.
    EXPECT_EQ(line(pricing, "q:3.3").code, "2.2");
}

TEST(Pricing, TheFirstPairWithTheExactKeyPrices) {
    Priced bill;
    bill.item("1.1").gross = 10;
    bill.item("1.2").gross = 10;
    // A trailing space, another case and a shorter key must not match. Of the two exact pairs the
    // first one counts, so 10 * 3 = 30.
    bill.prices = {{"q:1.1 ", 1}, {"Q:1.1", 2}, {"q:1.1", 3}, {"q:1.1", 4}, {"q:1.", 5}};
    const auto pricing = bill.pricing();
    EXPECT_EQ(line(pricing, "q:1.1").price, 3);
    EXPECT_EQ(line(pricing, "q:1.1").total, 30);
    EXPECT_FALSE(line(pricing, "q:1.2").price);
    // Item 1.2 has a quantity but no price and is left out. The section is still totalled from the
    // line that has one.
    EXPECT_EQ(pricing.sections[0].total, 30);
    EXPECT_EQ(pricing.part1_total, 30);
}

TEST(Pricing, LinesWithoutQuantityAreNeitherNumberedNorTotalled) {
    Priced bill;
    bill.item("1.1").gross = 4;
    bill.item("1.3").gross = 5;
    // NaN is not greater than 0, so the line is treated as empty, and with it the section.
    bill.item("3.1").gross = nan;  // not a positive quantity
    bill.prices = {{"q:1.1", 2}, {"q:1.2", 100}, {"q:3.1", 7}};
    const auto pricing = bill.pricing();
    EXPECT_EQ(codes_of(pricing.sections[0]), (std::vector<std::string>{"1.1", "", "1.2"}));
    // The price is still reported on a line without quantity; only number and total are withheld.
    EXPECT_EQ(line(pricing, "q:1.2").price, 100);
    EXPECT_FALSE(line(pricing, "q:1.2").total);
    // 4 * 2. Item 1.3 is numbered but has no price, so it adds nothing.
    EXPECT_EQ(pricing.sections[0].total, 8);
    EXPECT_EQ(pricing.sections[2].no, 0u);
    EXPECT_FALSE(line(pricing, "q:3.1").total);
    EXPECT_FALSE(pricing.sections[2].total);
}

// A price of 0 is a given price and has to stay distinct from a missing one, all the way up to the
// part total.
TEST(Pricing, APriceOfZeroGivesZeroTotalsNotNull) {
    Priced bill;
    bill.item("4.2").gross = 1.5;
    bill.prices = {{"q:4.2", 0}};
    const auto pricing = bill.pricing();
    EXPECT_EQ(line(pricing, "q:4.2").total, 0);
    EXPECT_EQ(pricing.sections[3].total, 0);
    EXPECT_EQ(pricing.part1_total, 0);
    EXPECT_FALSE(pricing.part2_total);
}

TEST(Pricing, PartTwoIsTotalledApart) {
    Priced bill;
    bill.item("1.1").gross = 10;
    bill.item("1.4").gross = 2.2;
    bill.summary.by_dia_gross[3] = 2;
    bill.prices = {{"q:1.1", 5}, {"fill:trucks", 30}, {"dia:12", 400}};
    const auto pricing = bill.pricing();
    EXPECT_EQ(pricing.part1_total, 50);
    // 2 tonnes at 400, and 3 truckloads at 30. The 2.2 truckloads are rounded up before they are
    // multiplied, so the amount agrees with the quantity shown.
    EXPECT_EQ(pricing.part2_total, 800 + 90);
    EXPECT_EQ(line(pricing, "fill:trucks").qty, 3);
    EXPECT_EQ(line(pricing, "dia:12").code, "2.1");
    // Section numbers continue from part one into part two: earthworks 1, steel by diameter 2,
    // fill 3.
    EXPECT_EQ(line(pricing, "fill:trucks").code, "3.1");
}

TEST(Pricing, SectionNumbersRunOnWithoutGaps) {
    Priced bill;
    // Only the bill item is set, not the grade table, so the ready-mixed section stays empty and
    // unnumbered.
    bill.item("2.2").gross = 1;
    // Gives both the block work and its material a quantity, hence the numbers 2 and 3.
    bill.item("5.1").gross = 1;
    bill.item("1.4").gross = 1;
    const auto pricing = bill.pricing();
    const std::uint32_t expected[] = {0, 1, 0, 0, 2, 0, 0, 3, 4};
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ(pricing.sections[i].no, expected[i]) << "section " << i + 1;
    EXPECT_EQ(line(pricing, "q:2.2").code, "1.1");
    EXPECT_EQ(line(pricing, "mat:5.1").code, "3.1");
}

TEST(Pricing, TheTruckloadsOfTheBackfillAreAMaterialOnly) {
    Priced bill;
    // Excess this small is calculation noise. Plain rounding up would order a 13th truckload; the
    // quantity is cut to fifteen digits first.
    bill.item("1.4").gross = 12.000000000000002;
    const auto pricing = bill.pricing();
    for (const auto& entry : pricing.sections[0].lines)
        EXPECT_NE(entry.key, "q:1.4");
    const PricedLine& trucks = line(pricing, "fill:trucks");
    EXPECT_EQ(trucks.desc, "تربة / رمل ردم — عدد الدُرب شاملة الانتفاش");
    EXPECT_EQ(trucks.unit, "درب");
    EXPECT_EQ(trucks.qty, 12);
}

TEST(Pricing, ConcreteBillLinesNameGradeAndCement) {
    Priced bill;
    // The suffix is built from grade and cement: the grade alone if the cement is empty, and
    // nothing at all if the grade is empty.
    bill.item("3.1").grade = "K300";
    bill.item("3.1").cement = "";
    bill.item("3.2").grade = "";
    bill.item("3.2").cement = "عادي";
    const auto pricing = bill.pricing();
    EXPECT_EQ(line(pricing, "q:3.1").desc, "القواعد — K300");
    EXPECT_EQ(line(pricing, "q:3.2").desc, "الشناجات والميدات");
    EXPECT_EQ(line(pricing, "q:3.3").desc, "رقاب الأعمدة — K300 / أسمنت مقاوم للكبريتات");
    // Its rows bring their own grades, so the text refers to the row instead of naming a grade.
    EXPECT_EQ(line(pricing, "q:3.14").desc, "خرسانة مسلحة أخرى (الرتبة من الجدول) — حسب البند");
    EXPECT_EQ(line(pricing, "q:3.15").desc, "بلاطات بدون نوع محدد (تحقق)");
    EXPECT_EQ(line(pricing, "q:4.1").desc, "حديد القواعد");
}

TEST(Pricing, ReadyMixedConcreteByGradeAndCement) {
    Priced bill;
    // The values are total, sr and opc. What is left makes the third line of each grade: 12.5 -
    // 5.25 - 5 = 2.25 for K300, 0.0004 for K350 and -1 for K400.
    bill.summary.by_grade = {{"K300", 12.5, 5.25, 5}, {"K350", 10.0004, 5, 5}, {"K400", 9, 5, 5}};
    bill.summary.by_grade_total = {100.2, 0, 0};
    // The second value less the graded total gives the ungraded rest, 120.5 - 100.2. It is rounded
    // to thousandths, as the raw difference is 20.299999999999997.
    bill.summary.concrete_total = {0, 120.5};
    const auto pricing = bill.pricing();
    const auto& lines = pricing.sections[5].lines;
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0].key, "rmc:K300:sr");
    EXPECT_EQ(lines[0].desc, "خرسانة جاهزة K300 — أسمنت مقاوم للكبريتات");
    EXPECT_EQ(lines[0].unit, "م3");
    EXPECT_EQ(lines[0].qty, 5.25);
    EXPECT_EQ(lines[1].key, "rmc:K300:opc");
    EXPECT_EQ(lines[1].desc, "خرسانة جاهزة K300 — أسمنت عادي");
    EXPECT_EQ(lines[2].key, "rmc:K300:na");
    EXPECT_EQ(lines[2].desc, "خرسانة جاهزة K300 — نوع الأسمنت غير محدد");
    EXPECT_EQ(lines[2].qty, 2.25);
    EXPECT_EQ(lines[5].qty, 0);  // 0.4 thousandths
    EXPECT_EQ(lines[8].qty, 0);  // never negative
    EXPECT_EQ(lines[9].key, "rmc:none");
    EXPECT_EQ(lines[9].desc, "خرسانة بدون رتبة محددة (راجع الإعدادات)");
    EXPECT_EQ(lines[9].qty, 20.3);
}

TEST(Pricing, NoUngradedConcreteLineWhenAllHasAGrade) {
    Priced bill;
    // 0.1 + 0.2 exceeds 0.3 by about 5.6e-17. Without the rounding, this trace would count as a
    // quantity and give the line a number.
    bill.summary.concrete_total = {0, 0.1 + 0.2};
    bill.summary.by_grade_total = {0.3, 0, 0};
    bill.summary.by_grade.clear();
    const auto pricing = bill.pricing();
    const PricedLine& none = line(pricing, "rmc:none");
    EXPECT_EQ(none.qty, 0);
    EXPECT_EQ(none.code, "");
}

TEST(Pricing, SteelByDiameterAndTheUnassignedRest) {
    Priced bill;
    bill.settings.rebar = {{6, 0.222}, {6.5, 0.26}, {8, 0.395}};
    // Two values for three diameters: the 8 gets no line, which leaves two diameter lines and the
    // unassigned one.
    bill.summary.by_dia_gross = {1.5, 0.25};  // shorter than the bar table
    bill.summary.by_dia[0].unassigned = 1.5;
    bill.summary.by_dia[10].unassigned = 0.5;
    const auto pricing = bill.pricing();
    const auto& lines = pricing.sections[6].lines;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].key, "dia:6");
    EXPECT_EQ(lines[0].desc, "حديد تسليح قطر 6 مم");
    EXPECT_EQ(lines[0].unit, "طن");
    EXPECT_EQ(lines[0].qty, 1.5);
    // Diameters are written without needless decimals, so the keys are dia:6 and dia:6.5. Prices
    // are found by this text.
    EXPECT_EQ(lines[1].key, "dia:6.5");
    EXPECT_EQ(lines[1].desc, "حديد تسليح قطر 6.5 مم");
    EXPECT_EQ(lines[2].key, "dia:none");
    EXPECT_EQ(lines[2].desc, "حديد غير موزع على الأقطار (بنود متنوعة)");
    // The unassigned steel is summed over the elements and is net, so the default 5% waste is
    // added here: 2 * 1.05 = 2.1.
    EXPECT_EQ(lines[2].qty, (1.5 + 0.5) * 1.05);
}

TEST(Pricing, BlocksAndMortarMaterials) {
    Priced bill;
    // Refers into bill.summary, so the lines below change the bill that is priced.
    BoqItem& black = bill.item("5.1");
    black.desc = "أسود 20";
    black.unit = "حبة";
    black.gross = 1196.28;
    bill.item("5.11").gross = 16.7;
    bill.item("5.12").gross = 44.5;
    // Reaches the sand line as text only, rounded to 2.4; the quantity comes from 5.12.
    bill.item("5.13").gross = 2.36;
    bill.item("5.14").gross = 3.2;
    const auto pricing = bill.pricing();
    EXPECT_EQ(line(pricing, "mat:5.1").qty, 1197);
    EXPECT_EQ(line(pricing, "mat:5.1").desc, "أسود 20");
    EXPECT_EQ(line(pricing, "mat:5.10").unit, "");
    const PricedLine& cement = line(pricing, "mat:cement");
    EXPECT_EQ(cement.desc, "أسمنت المونة (للطابوق الأسود)");
    EXPECT_EQ(cement.unit, "كيس");
    EXPECT_EQ(cement.qty, 17);
    const PricedLine& sand = line(pricing, "mat:sand");
    EXPECT_EQ(sand.desc, "رمل المونة (≈ 2.4 درب)");
    EXPECT_EQ(sand.unit, "م3");
    EXPECT_EQ(sand.qty, 44.5);
    const PricedLine& adhesive = line(pricing, "mat:adhesive");
    EXPECT_EQ(adhesive.desc, "المادة اللاصقة (للطابوق الأبيض)");
    EXPECT_EQ(adhesive.qty, 4);
}

TEST(Pricing, NotesQuoteTheWasteRates) {
    Priced bill;
    // Rates are fractions and the note quotes them as percentages with one decimal. A rate of 0 is
    // still quoted.
    bill.settings.wst_c = 0.075;
    bill.settings.wst_s = 0.1;
    bill.settings.wst_b = 0;
    const auto pricing = bill.pricing();
    ASSERT_EQ(pricing.notes.size(), 5u);
    EXPECT_EQ(pricing.notes[0],
              "الكميات المذكورة إجمالية شاملة نسب الهالك: الخرسانة 7.5% — الحديد 10.0% — "
              "الطابوق 0.0%.");
    EXPECT_EQ(pricing.notes[1],
              "سعر الوحدة يشمل التوريد والتنفيذ وكل ما يلزم لإتمام البند طبقاً للمواصفات "
              "واللوحات المعتمدة، ما لم يُذكر خلاف ذلك.");
    EXPECT_EQ(pricing.notes[2],
              "الخرسانة بالمتر المكعب بدون خصم حجم الحديد، وحديد التسليح بالطن شامل الوصلات "
              "والتثبيت والكانات.");
    EXPECT_EQ(pricing.notes[3],
              "الجزء الثاني يوضح كميات المواد للاسترشاد أو لتسعير التوريد فقط، ولا يُضاف إلى "
              "إجمالي الجزء الأول.");
    EXPECT_EQ(pricing.notes[4],
              "الكميات محسوبة من اللوحات المتاحة وقت الحصر، والمحاسبة النهائية على الكميات "
              "المنفذة فعلياً.");
}

// Missing bill items must not stop the pricing: their own lines disappear, while the fixed
// material lines stay, with zero quantities.
TEST(Pricing, ABillShortOfItemsPricesBlanks) {
    SummaryResult summary;
    const auto pricing = build_pricing(model::Settings{}, summary, {});
    EXPECT_TRUE(pricing.sections[0].lines.empty());
    EXPECT_EQ(line(pricing, "mat:sand").desc, "رمل المونة (≈ 0.0 درب)");
    EXPECT_EQ(line(pricing, "fill:trucks").qty, 0);
}

struct CountCase {
    std::string_view unit;
    double qty;
    double expected;
};

TEST(RoundUpCountUnit, CountUnitsGoUpToAWholeNumber) {
    const CountCase cases[] = {
        {"كيس", 10.2, 11},  {"كيس", 10.000000000000002, 10},
        {"م3", 10.2, 10.2}, {"طن", 0.0001, 0.0001},
        {"حبة", -2.5, -3},  {"حبة ", 1.2, 1.2},
        {"", 1.2, 1.2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(round_up_count_unit(c.unit, c.qty), c.expected) << c.unit << " " << c.qty;
    for (std::string_view unit :
         {"جالون", "كرتون", "درام", "قطعة", "حبة", "كيس", "عدد", "رول", "درب"})
        EXPECT_EQ(round_up_count_unit(unit, 1.2), 2) << unit;
    EXPECT_TRUE(std::isnan(round_up_count_unit("كيس", nan)));
}

// Halves go away from zero, in both directions. The value is scaled to thousandths and first cut
// to fifteen digits, so that 1.0005 counts as the half it was meant to be.
TEST(Round3, ToThousandthsAfterFifteenDigits) {
    const std::pair<double, double> cases[] = {
        {120.5 - 100.2, 20.3},  // 20.299999999999997
        {0.0004, 0},           {0.0005, 0.001}, {-0.0005, -0.001},
        {1.0005, 1.001},  // 1000.4999999999999 thousandths before the 15 digits
        {2.25, 2.25},
    };
    for (const auto& [x, expected] : cases)
        EXPECT_EQ(round3(x), expected) << x;
    // NaN passes through instead of becoming 0 or another ordinary number.
    EXPECT_TRUE(std::isnan(round3(nan)));
}

}  // namespace
}  // namespace zorv::boq
