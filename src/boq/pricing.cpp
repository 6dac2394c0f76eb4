/*
 * Turns the bill's items and tables into priced sections. The add_ functions append sections to
 * one Sections object, where each line gets its price by key and its quantity rounded if the unit
 * is counted whole. At that stage lines without a quantity are kept, and nothing has a number or a
 * total. number_and_total then goes over the finished list once for numbers and line and section
 * totals, and once more for the part totals. The notes depend on the settings alone.
 */
#include "boq/pricing.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "boq/number_text.hpp"
#include "boq/units.hpp"
#include "engine/rules.hpp"
#include "json/number_form.hpp"
#include "text/message_fill.hpp"

namespace zorv::boq {
namespace {

// Units whose quantities are counted whole.
constexpr std::array<std::string_view, 9> count_units = {"جالون", "كرتون", "درام", "قطعة", "حبة",
                                                         "كيس",   "عدد",   "رول",  "درب"};

// Where a bill that did not come from build_summary lacks an item.
const BoqItem& item_or_blank(const std::vector<BoqItem>& items, std::size_t index) {
    // Static because a reference to it is returned and must outlive the call.
    static const BoqItem blank;
    return index < items.size() ? items[index] : blank;
}

// NaN and negative differences give no quantity.
double positive_or_zero(double x) {
    // A comparison with NaN is false, so NaN takes the zero branch.
    return x > 0 ? x : 0;
}

std::string joined(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts)
        text += part;
    return text;
}

// This text becomes part of a price key, so a change in its form would stop stored prices from
// matching.
std::string diameter_text(double dia) {
    return zorv::text::shortest_plain(dia);
}

std::string one_decimal(double value) {
    std::string text;
    append_one_decimal(text, value);
    return text;
}

// The cement is shown only beside a grade: an item without a grade keeps its plain description
// even when it has a cement.
std::string concrete_desc(const BoqItem& item) {
    if (item.grade.empty()) return item.desc;
    if (item.cement.empty()) return joined({item.desc, " — ", item.grade});
    return joined({item.desc, " — ", item.grade, " / أسمنت ", item.cement});
}

// Builds the lines of one section at a time.
class Sections {
  public:
    // Keeps a reference to the prices, so the vector must outlive this object.
    explicit Sections(const std::vector<model::UnitPrice>& prices) : prices_(prices) {}

    void begin(std::string_view title, std::uint8_t part) {
        PricedSection& section = result_.emplace_back();
        section.title = title;
        section.part = part;
    }

    // Needs an earlier begin, since it appends to the last section and back() on an empty vector
    // is undefined.
    void line(std::string key, std::string desc, std::string_view unit, double qty) {
        result_.back().lines.push_back(
            priced_line(prices_, std::move(key), std::move(desc), std::string(unit), qty));
    }

    // The prefix keeps works prices apart from material prices for the same item: code 5.1 is
    // looked up here as q:5.1 and in add_block_materials as mat:5.1.
    void bill_line(const BoqItem& item) {
        line(joined({"q:", item.code}), item.desc, item.unit, item.gross);
    }

    void concrete_bill_line(const BoqItem& item) {
        line(joined({"q:", item.code}), concrete_desc(item), item.unit, item.gross);
    }

    // Moves the sections out, so it belongs after the last line has been added.
    std::vector<PricedSection> take() { return std::move(result_); }

  private:
    const std::vector<model::UnitPrice>& prices_;
    std::vector<PricedSection> result_;
};

void add_works(Sections& sections, const SummaryResult& summary) {
    sections.begin("أعمال الحفر والردم", 1);
    // The backfill truckloads (1.4) are priced as a material only.
    for (std::size_t i = 0; i < std::min<std::size_t>(3, summary.earth.size()); ++i)
        sections.bill_line(summary.earth[i]);
    sections.begin("الخرسانة العادية", 1);
    for (const BoqItem& item : summary.plain)
        sections.concrete_bill_line(item);
    sections.begin("الخرسانة المسلحة", 1);
    for (const BoqItem& item : summary.rc)
        sections.concrete_bill_line(item);
    sections.begin("حديد التسليح (توريد وتشكيل وتركيب)", 1);
    for (const BoqItem& item : summary.steel)
        sections.bill_line(item);
    sections.begin("أعمال الطابوق", 1);
    for (const BoqItem& item : summary.blocks)
        sections.bill_line(item);
}

void add_ready_mixed_concrete(Sections& sections, const SummaryResult& summary) {
    sections.begin("الخرسانة الجاهزة حسب الرتبة ونوع الأسمنت", 2);
    for (const ByGrade& row : summary.by_grade) {
        const std::string_view grade = row.grade;
        // Each grade gets its three lines even when some are zero; such lines stay unnumbered
        // later.
        sections.line(joined({"rmc:", grade, ":sr"}),
                      joined({"خرسانة جاهزة ", grade, " — أسمنت مقاوم للكبريتات"}), unit::m3,
                      row.sr);
        sections.line(joined({"rmc:", grade, ":opc"}),
                      joined({"خرسانة جاهزة ", grade, " — أسمنت عادي"}), unit::m3, row.opc);
        // What is left of the grade once both cements are taken off: 12.5 - 4 - 6 gives 2.5.
        // Rounding clears tiny floating-point remainders, which would otherwise count as a
        // positive quantity and take a line number.
        sections.line(joined({"rmc:", grade, ":na"}),
                      joined({"خرسانة جاهزة ", grade, " — نوع الأسمنت غير محدد"}), unit::m3,
                      positive_or_zero(round3(row.total - row.sr - row.opc)));
    }
    // Gross concrete that the grade table did not take up, for example 100 - 96.5 = 3.5.
    sections.line("rmc:none", "خرسانة بدون رتبة محددة (راجع الإعدادات)", unit::m3,
                  positive_or_zero(round3(summary.concrete_total[1] - summary.by_grade_total[0])));
}

void add_steel_by_diameter(Sections& sections, const model::Settings& settings,
                           const SummaryResult& summary) {
    sections.begin("حديد التسليح حسب القطر (شامل الهالك)", 2);
    // Diameters and quantities are paired by index, so the loop stops at the shorter list.
    const std::size_t lines = std::min(settings.rebar.size(), summary.by_dia_gross.size());
    for (std::size_t i = 0; i < lines; ++i) {
        const std::string dia = diameter_text(settings.rebar[i].first);
        sections.line(joined({"dia:", dia}), joined({"حديد تسليح قطر ", dia, " مم"}), unit::tonne,
                      summary.by_dia_gross[i]);
    }
    double unassigned = 0;
    for (const SteelByElement& row : summary.by_dia)
        unassigned += row.unassigned;
    // The unassigned steel is net, so waste is added here: 2 t at 0.03 become 2.06 t. The lines
    // above use gross figures that need no factor.
    sections.line("dia:none", "حديد غير موزع على الأقطار (بنود متنوعة)", unit::tonne,
                  unassigned * (1 + settings.wst_s));
}

void add_block_materials(Sections& sections, const SummaryResult& summary) {
    sections.begin("الطابوق ومواد المونة", 2);
    for (const BoqItem& item : summary.blocks)
        sections.line(joined({"mat:", item.code}), item.desc, item.unit, item.gross);
    // The mortar items are picked by position, so a change in their order must be followed here.
    // The sand loads appear only inside the sand's description and are not priced separately.
    const BoqItem& cement = item_or_blank(summary.mortar, 0);
    const BoqItem& sand = item_or_blank(summary.mortar, 1);
    const BoqItem& sand_loads = item_or_blank(summary.mortar, 2);
    const BoqItem& adhesive = item_or_blank(summary.mortar, 3);
    sections.line("mat:cement", cement.desc, cement.unit, cement.gross);
    sections.line("mat:sand", joined({"رمل المونة (≈ ", one_decimal(sand_loads.gross), " درب)"}),
                  sand.unit, sand.gross);
    sections.line("mat:adhesive", adhesive.desc, adhesive.unit, adhesive.gross);
}

void add_backfill(Sections& sections, const SummaryResult& summary) {
    sections.begin("مواد الردم", 2);
    sections.line("fill:trucks", "تربة / رمل ردم — عدد الدُرب شاملة الانتفاش", unit::truckload,
                  item_or_blank(summary.earth, 3).gross);
}

// Numbers the sections and lines that have a positive quantity, without
// gaps, and totals the priced ones. A section or part is totalled only when
// one of its lines has a total; that total may be 0.
void number_and_total(PricingResult& result) {
    // Numbering runs on across both parts. If the second section has no quantity, the third gets
    // number 2 and the second keeps its default number.
    std::uint32_t section_no = 0;
    for (PricedSection& section : result.sections) {
        const bool any_quantity = std::any_of(section.lines.begin(), section.lines.end(),
                                              [](const PricedLine& line) { return line.qty > 0; });
        if (any_quantity) section.no = ++section_no;
        std::uint32_t line_no = 0;
        double sum = 0;
        bool priced = false;
        for (PricedLine& line : section.lines) {
            // Written as a negation so that NaN is skipped along with zero and negative
            // quantities. A skipped line keeps an empty code and no total, even if it has a price.
            if (!(line.qty > 0)) continue;
            ++line_no;
            // Appends to a code that priced_line left empty; running this twice on the same result
            // would double the text.
            json::append_unsigned(line.code, section.no);
            line.code += '.';
            json::append_unsigned(line.code, line_no);
            // Tested after numbering, so a line without a price still shows its number.
            if (!line.price) continue;
            line.total = *line.price * line.qty;
            sum += *line.total;
            // A flag is needed because the sum cannot tell a price of 0 from no price at all.
            priced = true;
        }
        if (priced) section.total = sum;
    }
    for (const PricedSection& section : result.sections) {
        if (!section.total) continue;
        std::optional<double>& part_total =
            section.part == 1 ? result.part1_total : result.part2_total;
        // The first totalled section starts its part from 0; a part without one stays empty.
        part_total = part_total.value_or(0) + *section.total;
    }
}

std::vector<std::string> notes(const model::Settings& settings) {
    // Waste is held as a fraction: 0.05 is shown as 5.0%.
    const auto per_cent = [](double fraction) { return one_decimal(fraction * 100) + "%"; };
    return {
        joined({"الكميات المذكورة إجمالية شاملة نسب الهالك: الخرسانة ", per_cent(settings.wst_c),
                " — الحديد ", per_cent(settings.wst_s), " — الطابوق ", per_cent(settings.wst_b),
                "."}),
        "سعر الوحدة يشمل التوريد والتنفيذ وكل ما يلزم لإتمام البند طبقاً للمواصفات واللوحات "
        "المعتمدة، ما لم يُذكر خلاف ذلك.",
        "الخرسانة بالمتر المكعب بدون خصم حجم الحديد، وحديد التسليح بالطن شامل الوصلات والتثبيت "
        "والكانات.",
        "الجزء الثاني يوضح كميات المواد للاسترشاد أو لتسعير التوريد فقط، ولا يُضاف إلى إجمالي "
        "الجزء الأول.",
        "الكميات محسوبة من اللوحات المتاحة وقت الحصر، والمحاسبة النهائية على الكميات المنفذة "
        "فعلياً.",
    };
}

}  // namespace

// The unit must equal a listed text exactly. 12.2 of a counted unit become 13, while 12.2 m3 stay
// 12.2.
double round_up_count_unit(std::string_view unit, double qty) {
    const bool counted =
        std::find(count_units.begin(), count_units.end(), unit) != count_units.end();
    return counted ? engine::ceil15(qty) : qty;
}

double round3(double x) {
    // 1.0005 * 1000 can fall just below 1000.5; keeping 15 digits restores the half, and the next
    // line then gives 1.001. Rounding works on the magnitude and puts the sign back, so -1.0005
    // gives -1.001.
    const double y = engine::round15(x * 1000);
    return std::copysign(std::floor(std::fabs(y) + 0.5), y) / 1000;
}

PricedLine priced_line(const std::vector<model::UnitPrice>& prices, std::string key,
                       std::string desc, std::string unit, double qty) {
    PricedLine line;
    // The search reads key and the rounding reads unit, so both must come before the moves below.
    const auto found =
        std::find_if(prices.begin(), prices.end(),
                     [&](const model::UnitPrice& pair) { return pair.first == key; });
    if (found != prices.end()) line.price = found->second;
    line.qty = round_up_count_unit(unit, qty);
    line.key = std::move(key);
    line.desc = std::move(desc);
    line.unit = std::move(unit);
    return line;
}

PricingResult build_pricing(const model::Settings& settings, const SummaryResult& summary,
                            const std::vector<model::UnitPrice>& prices) {
    // The order of these calls fixes the order of the sections, and with it their numbers.
    Sections sections(prices);
    add_works(sections, summary);
    add_ready_mixed_concrete(sections, summary);
    add_steel_by_diameter(sections, settings, summary);
    add_block_materials(sections, summary);
    add_backfill(sections, summary);

    PricingResult result;
    result.sections = sections.take();
    number_and_total(result);
    result.notes = notes(settings);
    return result;
}

}  // namespace zorv::boq
