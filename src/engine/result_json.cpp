/*
 * Ties the names in the JSON form of a calculation result to the C++ members that hold the values.
 * Each Keys specialization holds a constant tuple of entries, one key and one member pointer
 * apiece, for a single result type. CalcResult's table is the root: write_calc_result_members
 * walks it and hands each member's value to json::write, while add_calc_result_edits passes two
 * whole results on for comparison. The tables specialize a template of zorv::json, so they stand
 * in that namespace, ahead of the functions that rely on them. No figure is computed or changed
 * here.
 */
#include "engine/result_json.hpp"

#include "json/value_edits.hpp"
#include "json/write_values.hpp"

namespace zorv::json {

// An entry holds a pointer to member, not a value, so the table needs no object. Applied to a
// result `r`, the first entry stands for the key `qty` with the value `r.qty`.
template <>
struct Keys<engine::ExcavationResult> {
    // The tuple's type is deduced from its entries, because pointers to members of different types
    // have different types themselves and could not share an array.
    static constexpr auto fields = std::tuple{field("qty", &engine::ExcavationResult::qty),
                                              field("check", &engine::ExcavationResult::check)};
};

// The key is a literal of its own, not taken from the member. Renaming a C++ member changes the
// pointer here and leaves the JSON as it was; editing the literal changes what readers of the JSON
// must look for.
template <>
struct Keys<engine::EarthworksResult> {
    // The header promises keys in declaration order, so a new entry belongs at the place its
    // member has in the struct.
    static constexpr auto fields =
        std::tuple{field("rows", &engine::EarthworksResult::rows),
                   field("total", &engine::EarthworksResult::total),
                   field("excavation", &engine::EarthworksResult::excavation),
                   field("manual", &engine::EarthworksResult::manual),
                   field("deducted", &engine::EarthworksResult::deducted),
                   field("backfill", &engine::EarthworksResult::backfill),
                   field("trucks", &engine::EarthworksResult::trucks),
                   field("replacement", &engine::EarthworksResult::replacement)};
};

// Only members with an entry reach the JSON through this table, so a volume added to the struct
// needs its own entry here as well.
template <>
struct Keys<engine::BuriedVolumes> {
    static constexpr auto fields =
        std::tuple{field("blinding", &engine::BuriedVolumes::blinding),
                   field("footings", &engine::BuriedVolumes::footings),
                   field("tie_beams", &engine::BuriedVolumes::tie_beams),
                   field("necks", &engine::BuriedVolumes::necks),
                   field("basement_walls", &engine::BuriedVolumes::basement_walls),
                   field("raft", &engine::BuriedVolumes::raft),
                   field("sog", &engine::BuriedVolumes::sog),
                   field("misc_plain", &engine::BuriedVolumes::misc_plain)};
};

// `bot_l`, `bot_b`, `top_l` and `top_b` differ by a letter or a word. Two swapped pointers of the
// same member type would still compile and put one value under the other's key, so keep both
// halves of an entry in step.
template <>
struct Keys<engine::FootingResult> {
    static constexpr auto fields = std::tuple{field("concrete", &engine::FootingResult::concrete),
                                              field("blinding", &engine::FootingResult::blinding),
                                              field("bot_l", &engine::FootingResult::bot_l),
                                              field("bot_b", &engine::FootingResult::bot_b),
                                              field("top_l", &engine::FootingResult::top_l),
                                              field("top_b", &engine::FootingResult::top_b),
                                              field("steel", &engine::FootingResult::steel),
                                              field("ratio", &engine::FootingResult::ratio),
                                              field("check", &engine::FootingResult::check)};
};

// The keys carry no units. If a member's unit changes in the calculator, the meaning of the JSON
// changes with it although nothing here does.
template <>
struct Keys<engine::TieBeamResult> {
    static constexpr auto fields =
        std::tuple{field("concrete", &engine::TieBeamResult::concrete),
                   field("blinding", &engine::TieBeamResult::blinding),
                   field("top", &engine::TieBeamResult::top),
                   field("bot", &engine::TieBeamResult::bot),
                   field("extra_top", &engine::TieBeamResult::extra_top),
                   field("extra_bot", &engine::TieBeamResult::extra_bot),
                   field("side", &engine::TieBeamResult::side),
                   field("stirrup_count", &engine::TieBeamResult::stirrup_count),
                   field("stirrup_len", &engine::TieBeamResult::stirrup_len),
                   field("stirrups", &engine::TieBeamResult::stirrups),
                   field("steel", &engine::TieBeamResult::steel),
                   field("ratio", &engine::TieBeamResult::ratio),
                   field("check", &engine::TieBeamResult::check)};
};

// Keys such as `concrete`, `steel` and `ratio` recur in other tables without clashing, because
// each table belongs to one result type.
template <>
struct Keys<engine::ColumnResult> {
    static constexpr auto fields = std::tuple{field("concrete", &engine::ColumnResult::concrete),
                                              field("main1", &engine::ColumnResult::main1),
                                              field("main2", &engine::ColumnResult::main2),
                                              field("tie_count", &engine::ColumnResult::tie_count),
                                              field("tie_len", &engine::ColumnResult::tie_len),
                                              field("ties", &engine::ColumnResult::ties),
                                              field("steel", &engine::ColumnResult::steel),
                                              field("ratio", &engine::ColumnResult::ratio),
                                              field("check", &engine::ColumnResult::check)};
};

// The table belongs to the type and not to an object, so one constant serves a list of wall
// results of any length.
template <>
struct Keys<engine::WallResult> {
    static constexpr auto fields = std::tuple{field("concrete", &engine::WallResult::concrete),
                                              field("vertical", &engine::WallResult::vertical),
                                              field("horizontal", &engine::WallResult::horizontal),
                                              field("steel", &engine::WallResult::steel),
                                              field("ratio", &engine::WallResult::ratio),
                                              field("check", &engine::WallResult::check)};
};

// `steel` and `ratio` are stored figures, not worked out while writing, so code that changes a
// part after calc_slab must refresh them too. A row with only extra bars, say 30 kg, has `steel`
// 30 but `ratio` 0, as there is no concrete to divide by.
template <>
struct Keys<engine::SlabResult> {
    static constexpr auto fields = std::tuple{field("concrete", &engine::SlabResult::concrete),
                                              field("bot_x", &engine::SlabResult::bot_x),
                                              field("bot_y", &engine::SlabResult::bot_y),
                                              field("top_x", &engine::SlabResult::top_x),
                                              field("top_y", &engine::SlabResult::top_y),
                                              field("extra", &engine::SlabResult::extra),
                                              field("steel", &engine::SlabResult::steel),
                                              field("ratio", &engine::SlabResult::ratio),
                                              field("check", &engine::SlabResult::check)};
};

// `floor` and `length` are members of the result itself, so a reader of the JSON gets them along
// with the weights.
template <>
struct Keys<engine::BeamResult> {
    static constexpr auto fields =
        std::tuple{field("floor", &engine::BeamResult::floor),
                   field("length", &engine::BeamResult::length),
                   field("concrete", &engine::BeamResult::concrete),
                   field("extra_len", &engine::BeamResult::extra_len),
                   field("continuous", &engine::BeamResult::continuous),
                   field("extra", &engine::BeamResult::extra),
                   field("stirrup_dia", &engine::BeamResult::stirrup_dia),
                   field("stirrup_dist", &engine::BeamResult::stirrup_dist),
                   field("stirrup_count", &engine::BeamResult::stirrup_count),
                   field("stirrup_len", &engine::BeamResult::stirrup_len),
                   field("stirrups", &engine::BeamResult::stirrups),
                   field("steel", &engine::BeamResult::steel),
                   field("ratio", &engine::BeamResult::ratio),
                   field("check", &engine::BeamResult::check)};
};

// The beam and its parts stay in separate members, so the beam's own figures are found one level
// down, under `beam`, and not beside `parts`.
template <>
struct Keys<engine::BeamOutput> {
    static constexpr auto fields = std::tuple{field("beam", &engine::BeamOutput::beam),
                                              field("parts", &engine::BeamOutput::parts)};
};

// `slope_len` can be set while the other figures are 0: with a going of 3 m, a rise of 4 m and no
// width, calc_stair stores 5 and returns before the concrete.
template <>
struct Keys<engine::StairResult> {
    static constexpr auto fields = std::tuple{field("slope_len", &engine::StairResult::slope_len),
                                              field("concrete", &engine::StairResult::concrete),
                                              field("main", &engine::StairResult::main),
                                              field("dist", &engine::StairResult::dist),
                                              field("top", &engine::StairResult::top),
                                              field("steel", &engine::StairResult::steel),
                                              field("ratio", &engine::StairResult::ratio),
                                              field("check", &engine::StairResult::check)};
};

// `qty` is a volume only when three dimensions were given; with fewer it is a shorter product
// under the same key. A row whose category or grade is also empty reports that first, so `check`
// does not always reveal the difference.
template <>
struct Keys<engine::MiscResult> {
    static constexpr auto fields = std::tuple{field("qty", &engine::MiscResult::qty),
                                              field("steel", &engine::MiscResult::steel),
                                              field("check", &engine::MiscResult::check)};
};

// Blockwork rows carry an area and a status only; pieces, cement, sand and adhesive are keys of
// the block type records.
template <>
struct Keys<engine::BlockworkResult> {
    static constexpr auto fields = std::tuple{field("area", &engine::BlockworkResult::area),
                                              field("check", &engine::BlockworkResult::check)};
};

// `lintel_len` is for one lintel while the other figures cover the row: a width of 1 m, bearings
// of 0.2 m and a count of 3 give 1.4 here, but concrete for 4.2 m. A row without a height can
// still have lintel figures beside its warning.
template <>
struct Keys<engine::OpeningResult> {
    static constexpr auto fields =
        std::tuple{field("area", &engine::OpeningResult::area),
                   field("lintel_len", &engine::OpeningResult::lintel_len),
                   field("concrete", &engine::OpeningResult::concrete),
                   field("long_steel", &engine::OpeningResult::long_steel),
                   field("stirrups", &engine::OpeningResult::stirrups),
                   field("check", &engine::OpeningResult::check)};
};

// This table has no `check` entry, so a reader finds no status text here, unlike in the blockwork
// and opening rows.
template <>
struct Keys<engine::BlockTypeResult> {
    static constexpr auto fields =
        std::tuple{field("name", &engine::BlockTypeResult::name),
                   field("unit", &engine::BlockTypeResult::unit),
                   field("gross", &engine::BlockTypeResult::gross),
                   field("openings", &engine::BlockTypeResult::openings),
                   field("net", &engine::BlockTypeResult::net),
                   field("pieces", &engine::BlockTypeResult::pieces),
                   field("volume", &engine::BlockTypeResult::volume),
                   field("qty", &engine::BlockTypeResult::qty),
                   field("qty_waste", &engine::BlockTypeResult::qty_waste),
                   field("cement", &engine::BlockTypeResult::cement),
                   field("sand", &engine::BlockTypeResult::sand),
                   field("adhesive", &engine::BlockTypeResult::adhesive)};
};

// These keys go straight into the caller's object, so a member the caller adds there must not
// reuse one of these names.
template <>
struct Keys<engine::CalcResult> {
    static constexpr auto fields =
        std::tuple{field("earthworks", &engine::CalcResult::earthworks),
                   field("buried", &engine::CalcResult::buried),
                   field("footings", &engine::CalcResult::footings),
                   field("tie_beams", &engine::CalcResult::tie_beams),
                   field("columns", &engine::CalcResult::columns),
                   field("walls", &engine::CalcResult::walls),
                   field("slabs", &engine::CalcResult::slabs),
                   field("beams", &engine::CalcResult::beams),
                   field("stairs", &engine::CalcResult::stairs),
                   field("misc", &engine::CalcResult::misc),
                   field("blocks", &engine::CalcResult::blocks),
                   field("openings", &engine::CalcResult::openings),
                   field("block_types", &engine::CalcResult::block_types),
                   field("block_net_by_floor", &engine::CalcResult::block_net_by_floor)};
};

}  // namespace zorv::json

namespace zorv::engine {

// Walks the root table member by member instead of writing `r` as a single value, so the members
// land directly in the caller's object with no further object around them.
void write_calc_result_members(json::Writer& w, const CalcResult& r) {
    // The generic lambda is instantiated for each member type, which lets the compiler pick the
    // matching json::write; taking the value by reference avoids copying whole result lists.
    json::write_members(w, r, json::Keys<CalcResult>::fields,
                        [](json::Writer& out, const auto& value) { json::write(out, value); });
}

// The order of the two results matters: swapped, the edits would lead from the new result back to
// the old one. Both are only read, and what is found collects in `edits`.
void add_calc_result_edits(json::ValueEdits& edits, const CalcResult& before,
                           const CalcResult& after) {
    // The header only forward-declares ValueEdits, so this call is what needs the full class from
    // json/value_edits.hpp.
    edits.add(before, after);
}

}  // namespace zorv::engine
