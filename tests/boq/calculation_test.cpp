/*
 * Runs whole projects through calculate_with_bill and checks both halves of what comes back: the
 * summary of bill items, then the priced sections derived from it. The projects grow from an empty
 * one, through a single wall, to a small structure whose sizes are round enough to check by hand.
 * Single entries are fetched with item, by bill code, and line, by pricing key. The last tests
 * pass the same structure through write_calculation and look for fragments of the JSON text,
 * including how an infinite quantity is written.
 */
#include "boq/calculation.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "bill_lookup.hpp"
#include "boq/bill_json.hpp"

namespace zorv::boq {
namespace {

using testing::item;
using testing::line;

// Expected texts of one bill item. Description and unit may be empty, as in 5.8 to 5.10: block
// slots without a default type still take their place in the bill.
struct ItemText {
    const char* code;
    const char* desc;
    const char* unit;
};

// Every item of a bill without rows, with the default block types.
const ItemText empty_bill[] = {
    {"1.1", "الحفر (عام + قواعد + خنادق)", "م3"},
    {"1.2", "إحلال التربة", "م3"},
    {"1.3", "الردم والدك على طبقات", "م3"},
    {"1.4", "عدد دُرب الردم (مع الانتفاش)", "درب"},
    {"2.1", "فرشة النظافة", "م3"},
    {"2.2", "دكة / طبانات", "م3"},
    {"2.3", "خرسانة عادية أخرى", "م3"},
    {"3.1", "القواعد", "م3"},
    {"3.2", "الشناجات والميدات", "م3"},
    {"3.3", "رقاب الأعمدة", "م3"},
    {"3.4", "الأعمدة", "م3"},
    {"3.5", "الحوائط الخرسانية", "م3"},
    {"3.6", "اللبشة", "م3"},
    {"3.7", "البلاطات على التربة", "م3"},
    {"3.8", "الأسقف المصمتة", "م3"},
    {"3.9", "الفلات سلاب", "م3"},
    {"3.10", "الكوابيل والبروزات", "م3"},
    {"3.11", "الكمرات", "م3"},
    {"3.12", "السلالم", "م3"},
    {"3.13", "أعتاب الأبواب والشبابيك", "م3"},
    {"3.14", "خرسانة مسلحة أخرى (الرتبة من الجدول)", "م3"},
    {"3.15", "بلاطات بدون نوع محدد (تحقق)", "م3"},
    {"4.1", "حديد القواعد", "طن"},
    {"4.2", "حديد الشناجات والميدات", "طن"},
    {"4.3", "حديد رقاب الأعمدة", "طن"},
    {"4.4", "حديد الأعمدة", "طن"},
    {"4.5", "حديد الحوائط الخرسانية", "طن"},
    {"4.6", "حديد اللبشة", "طن"},
    {"4.7", "حديد البلاطات والأسقف", "طن"},
    {"4.8", "حديد الكمرات", "طن"},
    {"4.9", "حديد السلالم", "طن"},
    {"4.10", "حديد الأعتاب", "طن"},
    {"4.11", "حديد بنود متنوعة (تقديري بالنسبة)", "طن"},
    {"5.1", "أسود 10", "حبة"},
    {"5.2", "أسود 15", "حبة"},
    {"5.3", "أسود 20", "حبة"},
    {"5.4", "أبيض 10", "م3"},
    {"5.5", "أبيض 15", "م3"},
    {"5.6", "أبيض 20", "م3"},
    {"5.7", "أبيض 25", "م3"},
    {"5.8", "", ""},
    {"5.9", "", ""},
    {"5.10", "", ""},
    {"5.11", "أسمنت المونة (للطابوق الأسود)", "كيس"},
    {"5.12", "رمل المونة", "م3"},
    {"5.13", "رمل المونة (دُرب)", "درب"},
    {"5.14", "المادة اللاصقة (للطابوق الأبيض)", "كيس"},
};

// An empty project still gives the full bill, in a fixed order and with zero quantities, so a
// consumer can rely on the rows being there.
TEST(CalculateWithBill, EmptyProject) {
    const auto result = calculate_with_bill(model::Project{});
    const SummaryResult& summary = result.summary;
    // These pointers refer into result, which has to stay alive and unchanged while they are used.
    std::vector<const BoqItem*> items;
    for (const auto* group : {&summary.earth, &summary.plain, &summary.rc, &summary.steel,
                              &summary.blocks, &summary.mortar})
        for (const BoqItem& entry : *group)
            items.push_back(&entry);
    // Stops the test on a different count, since the loop below indexes both lists by the same i.
    ASSERT_EQ(items.size(), std::size(empty_bill));
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->code, empty_bill[i].code);
        EXPECT_EQ(items[i]->desc, empty_bill[i].desc) << empty_bill[i].code;
        EXPECT_EQ(items[i]->unit, empty_bill[i].unit) << empty_bill[i].code;
        EXPECT_EQ(items[i]->net, 0) << empty_bill[i].code;
        EXPECT_EQ(items[i]->gross, 0) << empty_bill[i].code;
    }
    // Slots without a block type carry the block waste rate too, the same 3.0% that the first note
    // quotes.
    EXPECT_EQ(item(summary, "5.8").waste, 0.03);
    EXPECT_EQ(item(summary, "5.10").waste, 0.03);

    const PricingResult& pricing = result.pricing;
    ASSERT_EQ(pricing.sections.size(), 9u);
    for (const auto& section : pricing.sections) {
        // A section gets a number only once one of its lines has a quantity; 0 stands for
        // unnumbered.
        EXPECT_EQ(section.no, 0u);
        EXPECT_FALSE(section.total);
    }
    // Totals are optional: without a price they are absent, which is not the same as a total of 0.
    EXPECT_FALSE(pricing.part1_total);
    EXPECT_FALSE(pricing.part2_total);
    ASSERT_EQ(pricing.notes.size(), 5u);
    EXPECT_EQ(pricing.notes[0],
              "الكميات المذكورة إجمالية شاملة نسب الهالك: الخرسانة 5.0% — الحديد 5.0% — "
              "الطابوق 3.0%.");
}

// A wall of 50 by 2, so 100 square metres before any joint or waste is considered.
model::Blockwork black_20_wall() {
    model::Blockwork row;
    row.floor = "الأرضي";
    row.block_type = "أسود 20";
    row.length = 50;
    row.height = 2;
    return row;
}

TEST(CalculateWithBill, OneBlockworkRow) {
    model::Project project;
    project.blockwork.push_back(black_20_wall());
    const auto result = calculate_with_bill(project);
    const BoqItem& blocks = item(result.summary, "5.3");
    // About 11.614 blocks for each of the 100 square metres. The gross figure adds 3% waste:
    // 1161.44 * 1.03 = 1196.28. The summary keeps the fraction; rounding up to whole blocks
    // happens in the pricing.
    EXPECT_EQ(blocks.net, 1161.4401858304295);
    EXPECT_EQ(blocks.gross, 1196.2833914053424);

    const PricingResult& pricing = result.pricing;
    // One bill item feeds two lines, the work in part one and the material in part two, with the
    // same rounded quantity of 1197 but separate keys, so each can have its own price.
    const PricedLine& work = line(pricing, "q:5.3");
    EXPECT_EQ(work.qty, 1197);
    EXPECT_EQ(work.code, "1.1");
    const PricedLine& material = line(pricing, "mat:5.3");
    EXPECT_EQ(material.qty, 1197);
    EXPECT_EQ(material.code, "2.1");
    const PricedLine& cement = line(pricing, "mat:cement");
    EXPECT_EQ(cement.qty, 17);  // 16.748 bags
    EXPECT_EQ(cement.code, "2.2");
    const PricedLine& sand = line(pricing, "mat:sand");
    EXPECT_EQ(sand.code, "2.3");
    EXPECT_EQ(sand.desc, "رمل المونة (≈ 0.1 درب)");
    // Sand is measured in cubic metres, not counted, so its quantity passes through without
    // rounding up. The truckloads appear in the description only.
    EXPECT_EQ(sand.qty, item(result.summary, "5.12").gross);
    // The blocks are the fifth section and their materials the eighth, yet they are numbered 1 and
    // 2 because the sections between them are empty.
    EXPECT_EQ(pricing.sections[4].no, 1u);
    EXPECT_EQ(pricing.sections[7].no, 2u);
}

// One footing, one neck column, one flat slab and one other reinforced item,
// in round figures.
model::Project small_structure() {
    model::Project project;
    // 2 * 1.5 * 0.5 gives 1.5 cubic metres of concrete.
    model::Footing footing;
    footing.length = 2;
    footing.width = 1.5;
    footing.depth = 0.5;
    project.footings.push_back(footing);
    // The floor name makes this column a neck, billed in 3.3 and not in 3.4. One side of the
    // section is set here, and the expected 0.5 cubic metres equals 0.5 * 0.5 * 2.
    model::Column neck;
    neck.floor = "رقاب الأعمدة";
    neck.width = 0.5;
    neck.height = 2;
    project.columns.push_back(neck);
    // 5 * 4 * 0.25 gives 5 cubic metres, or 5.25 with 5% waste.
    model::Slab slab;
    slab.kind = "فلات سلاب";
    slab.floor = "الأول";
    slab.x = 5;
    slab.y = 4;
    slab.thickness = 0.25;
    project.slabs.push_back(slab);
    // 2 * 1 * 0.5 gives 1 cubic metre. At 100 kg of steel per cubic metre that is an estimated 0.1
    // tonnes. No cement is set, and the row counts as ordinary cement.
    model::MiscConcrete misc;
    misc.category = "خرسانة مسلحة أخرى";
    misc.grade = "K350";
    misc.length = 2;
    misc.width = 1;
    misc.height = 0.5;
    misc.est_ratio = 100;
    project.misc.push_back(misc);
    // One price goes to part one (q:3.9) and two go to part two, so the tests can see that the
    // parts are added up separately.
    project.pricing.unit_prices = {{"q:3.9", 50}, {"rmc:K300:sr", 30}, {"dia:none", 1000}};
    return project;
}

TEST(CalculateWithBill, SmallStructure) {
    const auto result = calculate_with_bill(small_structure());
    const SummaryResult& summary = result.summary;
    // The blinding reaches 0.1 beyond the footing on each side, hence 2.2 by 1.7, and is 0.1
    // thick.
    EXPECT_DOUBLE_EQ(item(summary, "2.1").net, 2.2 * 1.7 * 0.1);
    EXPECT_EQ(item(summary, "3.1").net, 1.5);
    EXPECT_EQ(item(summary, "3.3").net, 0.5);
    EXPECT_EQ(item(summary, "3.4").net, 0);
    EXPECT_EQ(item(summary, "3.9").gross, 5.25);
    EXPECT_EQ(item(summary, "3.14").net, 1);
    EXPECT_EQ(item(summary, "4.11").gross, 1.05 * 0.1);

    ASSERT_EQ(summary.by_grade.size(), 7u);
    const ByGrade& k300 = summary.by_grade[3];
    EXPECT_EQ(k300.grade, "K300");
    // Footing and neck share this grade. The sum is written item by item, since EXPECT_EQ wants
    // the same bits and 1.05 * 2 need not round alike.
    EXPECT_EQ(k300.total, 1.05 * 1.5 + 1.05 * 0.5);
    EXPECT_EQ(k300.sr, k300.total);
    EXPECT_EQ(k300.opc, 0);
    const ByGrade& k350 = summary.by_grade[4];
    // The flat slab's 5 and the other item's 1, both with waste, meet in K350.
    EXPECT_EQ(k350.total, 1.05 * 5 + 1 * 1.05);
    EXPECT_EQ(k350.opc, k350.total);
    // Steel estimated from a ratio has no bar diameter, so it is kept as unassigned, net of waste.
    EXPECT_EQ(summary.by_dia[10].unassigned, 0.1);
    EXPECT_EQ(summary.by_floor[0].columns, 0.5);
    EXPECT_EQ(summary.by_floor[3].floor, "الأول");
    EXPECT_EQ(summary.by_floor[3].total, 5);

    const PricingResult& pricing = result.pricing;
    // Earthworks and blocks are empty and get 0. Plain concrete, reinforced concrete, steel,
    // ready-mixed concrete and steel by diameter take 1 to 5.
    const std::uint32_t numbers[] = {0, 1, 2, 3, 0, 4, 5, 0, 0};
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ(pricing.sections[i].no, numbers[i]) << "section " << i + 1;
    // Third in its section because 3.1 and 3.3 have quantities before it, while 3.2 and 3.4 to 3.8
    // are empty and take no number.
    EXPECT_EQ(line(pricing, "q:3.9").code, "2.3");
    EXPECT_EQ(line(pricing, "q:3.9").total, 262.5);
    EXPECT_EQ(pricing.part1_total, 262.5);
    // K300 amounts to 2.1 cubic metres, at 30 each. The star reads the optional total, which must
    // be present at this point.
    EXPECT_DOUBLE_EQ(*line(pricing, "rmc:K300:sr").total, 63);
    EXPECT_EQ(line(pricing, "rmc:none").qty, 0);  // all concrete has a grade
    EXPECT_EQ(line(pricing, "rmc:K350:na").qty, 0);
    // 0.1 tonnes plus 5% waste, at 1000 a tonne.
    EXPECT_DOUBLE_EQ(*line(pricing, "dia:none").total, 105);
    EXPECT_DOUBLE_EQ(*pricing.part2_total, 63 + 105);
}

// Whether each of `parts` occurs in `text`, each after the one before.
::testing::AssertionResult appear_in_order(std::string_view text,
                                           const std::vector<std::string>& parts) {
    std::size_t from = 0;
    for (const std::string& part : parts) {
        // Searching from the end of the previous match enforces the order, and keeps a repeated or
        // overlapping part from matching the same characters twice.
        const auto at = text.find(part, from);
        if (at == std::string_view::npos)
            return ::testing::AssertionFailure() << "missing, or out of order: " << part;
        from = at + part.size();
    }
    return ::testing::AssertionSuccess();
}

// Fragments are checked instead of the whole text, so the test pins names, nesting and order
// without fixing each number.
TEST(CalculateWithBill, WritesTheWholeResultAsOneObject) {
    const auto result = calculate_with_bill(small_structure());
    json::Writer writer;
    write_calculation(writer, result);
    // A reference into the writer, which must outlive the checks below.
    const std::string& text = writer.text();
    EXPECT_TRUE(text.starts_with(R"({"earthworks":{"rows":[],)"));
    EXPECT_TRUE(appear_in_order(
        text, {R"("block_net_by_floor":[)",
               R"("summary":{"earth":[{"code":"1.1",)",
               R"("plain":[)",
               R"("plain_total":[)",
               R"("rc":[)",
               R"("rc_total":[)",
               R"("concrete_total":[)",
               R"("steel":[)",
               R"("steel_total":[)",
               R"("blocks":[)",
               R"("mortar":[)",
               R"("by_grade":[{"grade":"K150","total":)",
               R"("by_grade_total":[)",
               R"("by_dia":[{"element":"القواعد","by_dia":[0.0,)",
               R"("by_dia_net":[)",
               R"("by_dia_net_total":)",
               R"("by_dia_gross":[)",
               R"("by_dia_gross_total":)",
               R"("by_floor":[{"floor":"رقاب الأعمدة","columns":0.5,"slabs":0.0,)",
               R"("pricing":{"sections":[{"no":0,"title":"أعمال الحفر والردم","part":1,)",
               R"({"no":2,"title":"الخرسانة المسلحة","part":1,"lines":[)",
               R"({"key":"q:3.9","code":"2.3","desc":"الفلات سلاب — K350 / أسمنت عادي",)"
               R"("unit":"م3","qty":5.25,"price":50.0,"total":262.5})",
               R"({"no":4,"title":"الخرسانة الجاهزة حسب الرتبة ونوع الأسمنت","part":2,)",
               R"("part1_total":262.5,"part2_total":)",
               R"("notes":["الكميات المذكورة)"}));
    // The closing brackets show that the notes end the pricing and that the pricing ends the whole
    // object.
    EXPECT_TRUE(text.ends_with(R"(فعلياً."]}})"));
    EXPECT_NE(text.find(R"({"code":"5.8","desc":"","unit":"","net":0.0,"waste":0.03,)"),
              std::string::npos);
}

TEST(CalculateWithBill, NonFiniteQuantitiesAreWrittenAsNull) {
    model::Project project = small_structure();
    project.footings[0].bot_l = {12, 0};  // a spacing of 0: infinitely many bars
    const auto result = calculate_with_bill(project);
    json::Writer writer;
    write_calculation(writer, result);
    // JSON has no infinity, so null takes its place and the text stays parseable.
    EXPECT_NE(writer.text().find(R"({"code":"4.1","desc":"حديد القواعد","unit":"طن","net":null,)"),
              std::string::npos);
    // An infinite quantity still counts as positive: the line is numbered 3.1, after plain
    // concrete as 1 and reinforced concrete as 2.
    EXPECT_NE(writer.text().find(R"({"key":"q:4.1","code":"3.1",)"), std::string::npos);
}

}  // namespace
}  // namespace zorv::boq
