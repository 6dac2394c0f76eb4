/*
 * Turns the engine's results into the numbered lines of the bill: earthworks, plain concrete,
 * reinforced concrete, steel, blocks and mortar. The item helpers set code, text, unit, net and
 * waste and derive the gross, while the section functions choose which results to add up for a
 * line. Some lines are a remainder, a total less what other lines already bill, and go through
 * snapped_difference so that rounding noise does not show as a quantity. The functions keep no
 * state; they read the project's rows and settings together with the CalcResult, which must belong
 * to the same project.
 */
#include "boq/bill_items.hpp"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "boq/units.hpp"
#include "engine/row_sums.hpp"
#include "engine/rules.hpp"
#include "model/pick_texts.hpp"

namespace zorv::boq {
namespace {

// Other reinforced concrete takes its grade row by row.
constexpr std::string_view grade_per_row = "حسب البند";

// The one place where gross is worked out, so the other helpers build on it. `waste` is a
// fraction, not a percentage: net 10 with waste 0.05 gives gross 10.5.
BoqItem item(std::string_view code, std::string_view desc, std::string_view unit, double net,
             double waste) {
    BoqItem result;
    result.code = code;
    result.desc = desc;
    result.unit = unit;
    result.net = net;
    result.waste = waste;
    result.gross = (1 + waste) * net;
    return result;
}

// An item without waste: gross is net.
BoqItem plain_item(std::string_view code, std::string_view desc, std::string_view unit,
                   double net) {
    return item(code, desc, unit, net, 0);
}

// Concrete with the grade and cement of the element named `grade_key`.
BoqItem graded_concrete(const model::Settings& settings, std::string_view code,
                        std::string_view desc, std::string_view grade_key, double net) {
    BoqItem result = item(code, desc, unit::m3, net, settings.wst_c);
    // When the settings have no row for the key, the item is still billed, with grade and cement
    // left at their defaults.
    if (const model::ElemGrade* row = model::find_elem_grade(settings, grade_key)) {
        result.grade = row->grade;
        result.cement = row->cement;
    }
    return result;
}

// Most concrete items look their grade up by their own description.
BoqItem graded_concrete(const model::Settings& settings, std::string_view code,
                        std::string_view desc, double net) {
    return graded_concrete(settings, code, desc, desc, net);
}

BoqItem steel_item(const model::Settings& settings, std::string_view code, std::string_view desc,
                   double kg) {
    // The engine's steel is in kilograms and the bill's in tonnes: 2500 kg becomes a net of 2.5.
    return item(code, desc, unit::tonne, kg / 1000, settings.wst_s);
}

// Row texts and result values that the sums select and add.
const std::string& column_floor(const model::Column& row) {
    return row.floor;
}
const std::string& slab_kind(const model::Slab& row) {
    return row.kind;
}
const std::string& misc_category(const model::MiscConcrete& row) {
    return row.category;
}
// Generic, so that one getter serves columns, walls, slabs, stairs and other results with a member
// of that name.
constexpr auto concrete = [](const auto& result) { return result.concrete; };
constexpr auto steel = [](const auto& result) { return result.steel; };
constexpr auto qty = [](const engine::MiscResult& result) { return result.qty; };

// A beam with its parts.
double beam_concrete(const engine::BeamOutput& beam) {
    // The beam's own result does not include its parts, so both are added; beam_steel must follow
    // the same rule.
    return beam.beam.concrete + engine::sum_of(beam.parts, concrete);
}
double beam_steel(const engine::BeamOutput& beam) {
    return beam.beam.steel + engine::sum_of(beam.parts, steel);
}

double misc_qty(const model::Project& project, const engine::CalcResult& calc,
                std::string_view category) {
    // The category is read from the project's row and the quantity from its result, so the two
    // lists must match row for row.
    return engine::sum_where(project.misc, calc.misc, misc_category, category, qty);
}

}  // namespace

double snapped_difference(double a, double b) {
    const double difference = a - b;
    // Infinity must leave here: its tolerance below would be infinite too, and the comparison
    // would turn it into 0.
    if (difference == 0 || !std::isfinite(difference)) return difference;
    const double larger = std::fmax(std::fabs(a), std::fabs(b));
    // The tolerance grows with the operands. For 0.3 and 0.1 + 0.2 the difference is about 5.6e-17
    // and the tolerance 3e-15, so the answer is 0; for 12 and 11.99 the difference stays.
    return larger * 1e-14 >= std::fabs(difference) ? 0 : difference;
}

std::vector<BoqItem> earth_items(const engine::CalcResult& calc) {
    const engine::EarthworksResult& earth = calc.earthworks;
    // Earthworks carry no waste, so gross equals net in all four lines.
    return {
        plain_item("1.1", "الحفر (عام + قواعد + خنادق)", unit::m3, earth.excavation),
        plain_item("1.2", "إحلال التربة", unit::m3, earth.replacement),
        plain_item("1.3", "الردم والدك على طبقات", unit::m3, earth.backfill),
        plain_item("1.4", "عدد دُرب الردم (مع الانتفاش)", unit::truckload, earth.trucks),
    };
}

std::vector<BoqItem> plain_items(const model::Project& project, const engine::CalcResult& calc) {
    const model::Settings& settings = project.settings;
    return {
        graded_concrete(settings, "2.1", "فرشة النظافة", calc.buried.blinding),
        graded_concrete(settings, "2.2", model::pick::plinths,
                        misc_qty(project, calc, model::pick::plinths)),
        graded_concrete(settings, "2.3", model::pick::other_plain,
                        misc_qty(project, calc, model::pick::other_plain)),
    };
}

std::vector<BoqItem> rc_items(const model::Project& project, const engine::CalcResult& calc) {
    const model::Settings& settings = project.settings;
    const auto slabs_of = [&](std::string_view kind) {
        return engine::sum_where(project.slabs, calc.slabs, slab_kind, kind, concrete);
    };
    const std::array<double, 5> typed_slabs = {
        slabs_of(model::pick::raft),       slabs_of(model::pick::slab_on_grade),
        slabs_of(model::pick::solid_slab), slabs_of(model::pick::flat_slab),
        slabs_of(model::pick::cantilever),
    };
    double typed_slab_sum = 0;
    for (double slabs : typed_slabs)
        typed_slab_sum += slabs;

    BoqItem other_reinforced =
        item("3.14", "خرسانة مسلحة أخرى (الرتبة من الجدول)", unit::m3,
             misc_qty(project, calc, model::pick::other_reinforced), settings.wst_c);
    // No lookup is made for this line, as its rows may differ in grade; the text sends the reader
    // to them.
    other_reinforced.grade = grade_per_row;

    return {
        graded_concrete(settings, "3.1", "القواعد", calc.buried.footings),
        graded_concrete(settings, "3.2", "الشناجات والميدات", "الشناجات", calc.buried.tie_beams),
        graded_concrete(settings, "3.3", "رقاب الأعمدة", calc.buried.necks),
        graded_concrete(
            settings, "3.4", "الأعمدة",
            snapped_difference(engine::sum_of(calc.columns, concrete), calc.buried.necks)),
        graded_concrete(settings, "3.5", "الحوائط الخرسانية", engine::sum_of(calc.walls, concrete)),
        graded_concrete(settings, "3.6", "اللبشة", typed_slabs[0]),
        graded_concrete(settings, "3.7", "البلاطات على التربة", typed_slabs[1]),
        graded_concrete(settings, "3.8", "الأسقف المصمتة", typed_slabs[2]),
        graded_concrete(settings, "3.9", "الفلات سلاب", typed_slabs[3]),
        graded_concrete(settings, "3.10", "الكوابيل والبروزات", typed_slabs[4]),
        graded_concrete(settings, "3.11", "الكمرات", engine::sum_of(calc.beams, beam_concrete)),
        graded_concrete(settings, "3.12", "السلالم", engine::sum_of(calc.stairs, concrete)),
        graded_concrete(settings, "3.13", "أعتاب الأبواب والشبابيك",
                        engine::sum_of(calc.openings, concrete)),
        std::move(other_reinforced),
        item("3.15", "بلاطات بدون نوع محدد (تحقق)", unit::m3,
             snapped_difference(engine::sum_of(calc.slabs, concrete), typed_slab_sum),
             settings.wst_c),
    };
}

std::vector<BoqItem> steel_items(const model::Project& project, const engine::CalcResult& calc) {
    const model::Settings& settings = project.settings;
    const double neck_kg = engine::sum_where(project.columns, calc.columns, column_floor,
                                             model::pick::neck_floor, steel);
    const double raft_kg =
        engine::sum_where(project.slabs, calc.slabs, slab_kind, model::pick::raft, steel);
    const auto long_steel = [](const engine::OpeningResult& r) { return r.long_steel; };
    const auto stirrups = [](const engine::OpeningResult& r) { return r.stirrups; };
    return {
        steel_item(settings, "4.1", "حديد القواعد", engine::sum_of(calc.footings, steel)),
        steel_item(settings, "4.2", "حديد الشناجات والميدات",
                   engine::sum_of(calc.tie_beams, steel)),
        steel_item(settings, "4.3", "حديد رقاب الأعمدة", neck_kg),
        steel_item(settings, "4.4", "حديد الأعمدة",
                   snapped_difference(engine::sum_of(calc.columns, steel), neck_kg)),
        steel_item(settings, "4.5", "حديد الحوائط الخرسانية", engine::sum_of(calc.walls, steel)),
        steel_item(settings, "4.6", "حديد اللبشة", raft_kg),
        steel_item(settings, "4.7", "حديد البلاطات والأسقف",
                   snapped_difference(engine::sum_of(calc.slabs, steel), raft_kg)),
        steel_item(settings, "4.8", "حديد الكمرات", engine::sum_of(calc.beams, beam_steel)),
        steel_item(settings, "4.9", "حديد السلالم", engine::sum_of(calc.stairs, steel)),
        steel_item(
            settings, "4.10", "حديد الأعتاب",
            engine::sum_of(calc.openings, long_steel) + engine::sum_of(calc.openings, stirrups)),
        steel_item(settings, "4.11", "حديد بنود متنوعة (تقديري بالنسبة)",
                   engine::sum_of(calc.misc, steel)),
    };
}

BoqItem block_item(const model::Settings& settings, const engine::CalcResult& calc,
                   std::size_t index) {
    static constexpr std::array<std::string_view, block_item_count> codes = {
        "5.1", "5.2", "5.3", "5.4", "5.5", "5.6", "5.7", "5.8", "5.9", "5.10"};
    // at() throws for an index of block_item_count or more, so callers must stay below it.
    const std::string_view code = codes.at(index);
    // A place with no block type still gives an item with its code, but with empty texts and a
    // quantity of 0.
    if (index >= calc.block_types.size()) return item(code, "", "", 0, settings.wst_b);
    const engine::BlockTypeResult& type = calc.block_types[index];
    // A type is billed by volume only when its unit is exactly m3; another text, even an empty
    // one, is billed by the piece.
    const std::string_view billed_unit = type.unit == unit::m3 ? unit::m3 : unit::piece;
    return item(code, type.name, billed_unit, type.qty, settings.wst_b);
}

std::vector<BoqItem> mortar_items(const model::Settings& settings, const engine::CalcResult& calc) {
    // Billed twice over, as volume in 5.12 and as truckloads in 5.13. Sand of 13 with a truck of 6
    // is 21.67 tenths, rounded up to 22, so 2.2 loads; a truck of 0 gives 0 loads instead of a
    // division by zero.
    const double sand = engine::sum_of(calc.block_types, [](const auto& r) { return r.sand; });
    // Truckloads of sand, up to the next tenth.
    const double sand_loads =
        settings.truck == 0 ? 0 : engine::ceil15(sand / settings.truck * 10) / 10;
    return {
        plain_item("5.11", "أسمنت المونة (للطابوق الأسود)", unit::bag,
                   engine::sum_of(calc.block_types, [](const auto& r) { return r.cement; })),
        plain_item("5.12", "رمل المونة", unit::m3, sand),
        plain_item("5.13", "رمل المونة (دُرب)", unit::truckload, sand_loads),
        plain_item("5.14", "المادة اللاصقة (للطابوق الأبيض)", unit::bag,
                   engine::sum_of(calc.block_types, [](const auto& r) { return r.adhesive; })),
    };
}

NetGross net_gross_total(const std::vector<BoqItem>& items) {
    // Starts at zero, so an empty list totals 0 and 0. Units are not looked at, so pass items of
    // one unit: 10 and 4 net with 10.5 and 4.2 gross give 14 and 14.7.
    NetGross total{};
    for (const BoqItem& entry : items) {
        total[0] += entry.net;
        total[1] += entry.gross;
    }
    return total;
}

}  // namespace zorv::boq
