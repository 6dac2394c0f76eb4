#include "boq/bill_json.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/write_values.hpp"

#include "engine/result_json.hpp"

namespace zorv::boq {

using json::member;

static void write(json::Writer& w, const BoqItem& r);
static void write(json::Writer& w, const SteelByElement& r);
static void write(json::Writer& w, const ByGrade& r);
static void write(json::Writer& w, const ByFloor& r);
static void write(json::Writer& w, const PricedSection& r);
static void write(json::Writer& w, const PricedLine& r);

static void write(json::Writer& w, const BoqItem& r) {
    w.begin_object();
    member(w, "code", r.code);
    member(w, "desc", r.desc);
    member(w, "unit", r.unit);
    member(w, "net", r.net);
    member(w, "waste", r.waste);
    member(w, "gross", r.gross);
    member(w, "grade", r.grade);
    member(w, "cement", r.cement);
    w.end_object();
}

static void write(json::Writer& w, const SteelByElement& r) {
    w.begin_object();
    member(w, "element", r.element);
    member(w, "by_dia", r.by_dia);
    member(w, "unassigned", r.unassigned);
    member(w, "total", r.total);
    w.end_object();
}

static void write(json::Writer& w, const ByGrade& r) {
    w.begin_object();
    member(w, "grade", r.grade);
    member(w, "total", r.total);
    member(w, "sr", r.sr);
    member(w, "opc", r.opc);
    w.end_object();
}

static void write(json::Writer& w, const ByFloor& r) {
    w.begin_object();
    member(w, "floor", r.floor);
    member(w, "columns", r.columns);
    member(w, "slabs", r.slabs);
    member(w, "beams", r.beams);
    member(w, "stairs", r.stairs);
    member(w, "misc", r.misc);
    member(w, "total", r.total);
    w.end_object();
}

static void write(json::Writer& w, const PricedLine& r) {
    w.begin_object();
    member(w, "key", r.key);
    member(w, "code", r.code);
    member(w, "desc", r.desc);
    member(w, "unit", r.unit);
    member(w, "qty", r.qty);
    member(w, "price", r.price);
    member(w, "total", r.total);
    w.end_object();
}

static void write(json::Writer& w, const PricedSection& r) {
    w.begin_object();
    w.key("no");
    w.unsigned_integer(r.no);
    member(w, "title", r.title);
    w.key("part");
    w.unsigned_integer(r.part);
    member(w, "lines", r.lines);
    member(w, "total", r.total);
    w.end_object();
}

void write_summary(json::Writer& w, const SummaryResult& r) {
    w.begin_object();
    member(w, "earth", r.earth);
    member(w, "plain", r.plain);
    member(w, "plain_total", r.plain_total);
    member(w, "rc", r.rc);
    member(w, "rc_total", r.rc_total);
    member(w, "concrete_total", r.concrete_total);
    member(w, "steel", r.steel);
    member(w, "steel_total", r.steel_total);
    member(w, "blocks", r.blocks);
    member(w, "mortar", r.mortar);
    member(w, "by_grade", r.by_grade);
    member(w, "by_grade_total", r.by_grade_total);
    member(w, "by_dia", r.by_dia);
    member(w, "by_dia_net", r.by_dia_net);
    member(w, "by_dia_net_total", r.by_dia_net_total);
    member(w, "by_dia_gross", r.by_dia_gross);
    member(w, "by_dia_gross_total", r.by_dia_gross_total);
    member(w, "by_floor", r.by_floor);
    w.end_object();
}

void write_pricing(json::Writer& w, const PricingResult& r) {
    w.begin_object();
    member(w, "sections", r.sections);
    member(w, "part1_total", r.part1_total);
    member(w, "part2_total", r.part2_total);
    member(w, "notes", r.notes);
    w.end_object();
}

void write_calculation(json::Writer& w, const Calculation& calculation) {
    // A big project's lists are most of the reply: they are written side by side.
    w.defer_long_lists();
    w.begin_object();
    engine::write_calc_result_members(w, calculation.quantities);
    w.key("summary");
    write_summary(w, calculation.summary);
    w.key("pricing");
    write_pricing(w, calculation.pricing);
    w.end_object();
    w.write_deferred();
}

}  // namespace zorv::boq
