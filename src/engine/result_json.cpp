#include "engine/result_json.hpp"

#include <array>
#include <string_view>
#include <vector>

#include "json/write_values.hpp"

namespace zorv::engine {

using json::member;

static void write(json::Writer& w, const ExcavationResult& r);
static void write(json::Writer& w, const EarthworksResult& r);
static void write(json::Writer& w, const BuriedVolumes& r);
static void write(json::Writer& w, const FootingResult& r);
static void write(json::Writer& w, const TieBeamResult& r);
static void write(json::Writer& w, const ColumnResult& r);
static void write(json::Writer& w, const WallResult& r);
static void write(json::Writer& w, const SlabResult& r);
static void write(json::Writer& w, const BeamResult& r);
static void write(json::Writer& w, const BeamOutput& r);
static void write(json::Writer& w, const StairResult& r);
static void write(json::Writer& w, const MiscResult& r);
static void write(json::Writer& w, const BlockworkResult& r);
static void write(json::Writer& w, const OpeningResult& r);
static void write(json::Writer& w, const BlockTypeResult& r);

static void write(json::Writer& w, const ExcavationResult& r) {
    w.begin_object();
    member(w, "qty", r.qty);
    member(w, "check", r.check);
    w.end_object();
}

static void write(json::Writer& w, const EarthworksResult& r) {
    w.begin_object();
    member(w, "rows", r.rows);
    member(w, "total", r.total);
    member(w, "excavation", r.excavation);
    member(w, "manual", r.manual);
    member(w, "deducted", r.deducted);
    member(w, "backfill", r.backfill);
    member(w, "trucks", r.trucks);
    member(w, "replacement", r.replacement);
    w.end_object();
}

static void write(json::Writer& w, const BuriedVolumes& r) {
    w.begin_object();
    member(w, "blinding", r.blinding);
    member(w, "footings", r.footings);
    member(w, "tie_beams", r.tie_beams);
    member(w, "necks", r.necks);
    member(w, "basement_walls", r.basement_walls);
    member(w, "raft", r.raft);
    member(w, "sog", r.sog);
    member(w, "misc_plain", r.misc_plain);
    w.end_object();
}

static void write(json::Writer& w, const FootingResult& r) {
    w.begin_object();
    member(w, "concrete", r.concrete);
    member(w, "blinding", r.blinding);
    member(w, "bot_l", r.bot_l);
    member(w, "bot_b", r.bot_b);
    member(w, "top_l", r.top_l);
    member(w, "top_b", r.top_b);
    member(w, "steel", r.steel);
    member(w, "ratio", r.ratio);
    member(w, "check", r.check);
    w.end_object();
}

static void write(json::Writer& w, const TieBeamResult& r) {
    w.begin_object();
    member(w, "concrete", r.concrete);
    member(w, "blinding", r.blinding);
    member(w, "top", r.top);
    member(w, "bot", r.bot);
    member(w, "extra_top", r.extra_top);
    member(w, "extra_bot", r.extra_bot);
    member(w, "side", r.side);
    member(w, "stirrup_count", r.stirrup_count);
    member(w, "stirrup_len", r.stirrup_len);
    member(w, "stirrups", r.stirrups);
    member(w, "steel", r.steel);
    member(w, "ratio", r.ratio);
    member(w, "check", r.check);
    w.end_object();
}

static void write(json::Writer& w, const ColumnResult& r) {
    w.begin_object();
    member(w, "concrete", r.concrete);
    member(w, "main1", r.main1);
    member(w, "main2", r.main2);
    member(w, "tie_count", r.tie_count);
    member(w, "tie_len", r.tie_len);
    member(w, "ties", r.ties);
    member(w, "steel", r.steel);
    member(w, "ratio", r.ratio);
    member(w, "check", r.check);
    w.end_object();
}

static void write(json::Writer& w, const WallResult& r) {
    w.begin_object();
    member(w, "concrete", r.concrete);
    member(w, "vertical", r.vertical);
    member(w, "horizontal", r.horizontal);
    member(w, "steel", r.steel);
    member(w, "ratio", r.ratio);
    member(w, "check", r.check);
    w.end_object();
}

static void write(json::Writer& w, const SlabResult& r) {
    w.begin_object();
    member(w, "concrete", r.concrete);
    member(w, "bot_x", r.bot_x);
    member(w, "bot_y", r.bot_y);
    member(w, "top_x", r.top_x);
    member(w, "top_y", r.top_y);
    member(w, "extra", r.extra);
    member(w, "steel", r.steel);
    member(w, "ratio", r.ratio);
    member(w, "check", r.check);
    w.end_object();
}

static void write(json::Writer& w, const BeamResult& r) {
    w.begin_object();
    member(w, "floor", r.floor);
    member(w, "length", r.length);
    member(w, "concrete", r.concrete);
    member(w, "extra_len", r.extra_len);
    member(w, "continuous", r.continuous);
    member(w, "extra", r.extra);
    member(w, "stirrup_dia", r.stirrup_dia);
    member(w, "stirrup_dist", r.stirrup_dist);
    member(w, "stirrup_count", r.stirrup_count);
    member(w, "stirrup_len", r.stirrup_len);
    member(w, "stirrups", r.stirrups);
    member(w, "steel", r.steel);
    member(w, "ratio", r.ratio);
    member(w, "check", r.check);
    w.end_object();
}

static void write(json::Writer& w, const BeamOutput& r) {
    w.begin_object();
    member(w, "beam", r.beam);
    member(w, "parts", r.parts);
    w.end_object();
}

static void write(json::Writer& w, const StairResult& r) {
    w.begin_object();
    member(w, "slope_len", r.slope_len);
    member(w, "concrete", r.concrete);
    member(w, "main", r.main);
    member(w, "dist", r.dist);
    member(w, "top", r.top);
    member(w, "steel", r.steel);
    member(w, "ratio", r.ratio);
    member(w, "check", r.check);
    w.end_object();
}

static void write(json::Writer& w, const MiscResult& r) {
    w.begin_object();
    member(w, "qty", r.qty);
    member(w, "steel", r.steel);
    member(w, "check", r.check);
    w.end_object();
}

static void write(json::Writer& w, const BlockworkResult& r) {
    w.begin_object();
    member(w, "area", r.area);
    member(w, "check", r.check);
    w.end_object();
}

static void write(json::Writer& w, const OpeningResult& r) {
    w.begin_object();
    member(w, "area", r.area);
    member(w, "lintel_len", r.lintel_len);
    member(w, "concrete", r.concrete);
    member(w, "long_steel", r.long_steel);
    member(w, "stirrups", r.stirrups);
    member(w, "check", r.check);
    w.end_object();
}

static void write(json::Writer& w, const BlockTypeResult& r) {
    w.begin_object();
    member(w, "name", r.name);
    member(w, "unit", r.unit);
    member(w, "gross", r.gross);
    member(w, "openings", r.openings);
    member(w, "net", r.net);
    member(w, "pieces", r.pieces);
    member(w, "volume", r.volume);
    member(w, "qty", r.qty);
    member(w, "qty_waste", r.qty_waste);
    member(w, "cement", r.cement);
    member(w, "sand", r.sand);
    member(w, "adhesive", r.adhesive);
    w.end_object();
}

void write_calc_result_members(json::Writer& w, const CalcResult& r) {
    member(w, "earthworks", r.earthworks);
    member(w, "buried", r.buried);
    member(w, "footings", r.footings);
    member(w, "tie_beams", r.tie_beams);
    member(w, "columns", r.columns);
    member(w, "walls", r.walls);
    member(w, "slabs", r.slabs);
    member(w, "beams", r.beams);
    member(w, "stairs", r.stairs);
    member(w, "misc", r.misc);
    member(w, "blocks", r.blocks);
    member(w, "openings", r.openings);
    member(w, "block_types", r.block_types);
    member(w, "block_net_by_floor", r.block_net_by_floor);
}

}  // namespace zorv::engine
