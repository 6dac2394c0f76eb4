/*
 * Writes a whole calculation as one JSON object, and works out the edits that turn one such object
 * into another. The Keys specialisations pair JSON names with members of the bill's types, and
 * both jobs take the bill's layout from them. write_calculation and calculation_edits walk the
 * same path: the engine's members, then summary, then pricing. A key added, moved or renamed in
 * one must change in the other too, or the edits would no longer fit the text.
 */
#include "boq/bill_json.hpp"

#include "engine/result_json.hpp"
#include "json/value_edits.hpp"
#include "json/write_values.hpp"

namespace zorv::json {

// An explicit specialisation must be declared before the first use that would instantiate it, so
// these stand above the functions that write the bill.
template <>
struct Keys<boq::BoqItem> {
    static constexpr auto fields =
        std::tuple{field("code", &boq::BoqItem::code),   field("desc", &boq::BoqItem::desc),
                   field("unit", &boq::BoqItem::unit),   field("net", &boq::BoqItem::net),
                   field("waste", &boq::BoqItem::waste), field("gross", &boq::BoqItem::gross),
                   field("grade", &boq::BoqItem::grade), field("cement", &boq::BoqItem::cement)};
};

template <>
struct Keys<boq::SteelByElement> {
    static constexpr auto fields = std::tuple{field("element", &boq::SteelByElement::element),
                                              field("by_dia", &boq::SteelByElement::by_dia),
                                              field("unassigned", &boq::SteelByElement::unassigned),
                                              field("total", &boq::SteelByElement::total)};
};

template <>
struct Keys<boq::ByGrade> {
    // sr and opc need not add up to total: concrete with neither cement type counts in total
    // alone.
    static constexpr auto fields =
        std::tuple{field("grade", &boq::ByGrade::grade), field("total", &boq::ByGrade::total),
                   field("sr", &boq::ByGrade::sr), field("opc", &boq::ByGrade::opc)};
};

template <>
struct Keys<boq::ByFloor> {
    // total is stored in the row; floor_rows has already added the five kinds.
    static constexpr auto fields =
        std::tuple{field("floor", &boq::ByFloor::floor),   field("columns", &boq::ByFloor::columns),
                   field("slabs", &boq::ByFloor::slabs),   field("beams", &boq::ByFloor::beams),
                   field("stairs", &boq::ByFloor::stairs), field("misc", &boq::ByFloor::misc),
                   field("total", &boq::ByFloor::total)};
};

template <>
struct Keys<boq::PricedLine> {
    // price and total are optional. A line can have a price and still no total, when its quantity
    // is not positive.
    static constexpr auto fields =
        std::tuple{field("key", &boq::PricedLine::key),    field("code", &boq::PricedLine::code),
                   field("desc", &boq::PricedLine::desc),  field("unit", &boq::PricedLine::unit),
                   field("qty", &boq::PricedLine::qty),    field("price", &boq::PricedLine::price),
                   field("total", &boq::PricedLine::total)};
};

template <>
struct Keys<boq::PricedSection> {
    // total stays empty, which differs from 0, when no line of the section has a total.
    static constexpr auto fields = std::tuple{
        field("no", &boq::PricedSection::no), field("title", &boq::PricedSection::title),
        field("part", &boq::PricedSection::part), field("lines", &boq::PricedSection::lines),
        field("total", &boq::PricedSection::total)};
};

template <>
struct Keys<boq::SummaryResult> {
    static constexpr auto fields =
        std::tuple{field("earth", &boq::SummaryResult::earth),
                   field("plain", &boq::SummaryResult::plain),
                   field("plain_total", &boq::SummaryResult::plain_total),
                   field("rc", &boq::SummaryResult::rc),
                   field("rc_total", &boq::SummaryResult::rc_total),
                   field("concrete_total", &boq::SummaryResult::concrete_total),
                   field("steel", &boq::SummaryResult::steel),
                   field("steel_total", &boq::SummaryResult::steel_total),
                   field("blocks", &boq::SummaryResult::blocks),
                   field("mortar", &boq::SummaryResult::mortar),
                   field("by_grade", &boq::SummaryResult::by_grade),
                   field("by_grade_total", &boq::SummaryResult::by_grade_total),
                   field("by_dia", &boq::SummaryResult::by_dia),
                   field("by_dia_net", &boq::SummaryResult::by_dia_net),
                   field("by_dia_net_total", &boq::SummaryResult::by_dia_net_total),
                   field("by_dia_gross", &boq::SummaryResult::by_dia_gross),
                   field("by_dia_gross_total", &boq::SummaryResult::by_dia_gross_total),
                   field("by_floor", &boq::SummaryResult::by_floor)};
};

template <>
struct Keys<boq::PricingResult> {
    static constexpr auto fields =
        std::tuple{field("sections", &boq::PricingResult::sections),
                   field("part1_total", &boq::PricingResult::part1_total),
                   field("part2_total", &boq::PricingResult::part2_total),
                   field("notes", &boq::PricingResult::notes)};
};

}  // namespace zorv::json

namespace zorv::boq {
namespace {

// A generous guess at the reply's size (a result row takes up to about 300
// bytes, a beam part as much again), so a large reply is written into one
// buffer instead of being copied each time it grows. Room never written
// costs no memory.
std::size_t expected_size(const engine::CalcResult& q) {
    // Parts are nested inside their beams, so the number of beams alone would miss them; each part
    // is counted like a row of its own.
    std::size_t parts = 0;
    for (const auto& beam : q.beams)
        parts += beam.parts.size();
    const std::size_t rows = q.footings.size() + q.tie_beams.size() + q.columns.size() +
                             q.walls.size() + q.slabs.size() + q.beams.size() + q.stairs.size() +
                             q.misc.size() + q.blocks.size() + q.openings.size();
    // Example: 100 rows and 20 parts give 65536 + 400 * 120 = 113536 bytes.
    return 64 * 1024 + 400 * (rows + parts);
}

}  // namespace

void write_calculation(json::Writer& w, const Calculation& calculation) {
    // The writer may already hold text, so its present size is added to the guess for what
    // follows.
    w.reserve(w.text().size() + expected_size(calculation.quantities));
    // A big project's lists are most of the reply: they are written side by side.
    w.defer_long_lists();
    w.begin_object();
    // Writes bare members, not an object of their own, so summary and pricing become siblings of
    // the engine's keys.
    engine::write_calc_result_members(w, calculation.quantities);
    w.key("summary");
    json::write(w, calculation.summary);
    w.key("pricing");
    json::write(w, calculation.pricing);
    w.end_object();
    // Comes after the object is closed: the lists put off since defer_long_lists are written here,
    // and without this call they would be lacking from the reply.
    w.write_deferred();
}

std::optional<std::string> calculation_edits(const Calculation& before, const Calculation& after,
                                             std::string_view first_step, std::size_t most) {
    json::ValueEdits edits(most);
    // enter_key returns a mark that the matching leave takes back, innermost first: summary is
    // left before pricing is entered, and reply is left last.
    const std::size_t reply = edits.enter_key(first_step);
    // Added directly under first_step, because the engine's keys have no enclosing key in the
    // reply.
    engine::add_calc_result_edits(edits, before.quantities, after.quantities);
    const std::size_t summary = edits.enter_key("summary");
    edits.add(before.summary, after.summary);
    edits.leave(summary);
    const std::size_t pricing = edits.enter_key("pricing");
    edits.add(before.pricing, after.pricing);
    edits.leave(pricing);
    edits.leave(reply);
    // Gives nullopt when the edits passed the limit set at construction, so a caller must test the
    // result before using it.
    return edits.take();
}

}  // namespace zorv::boq
