/*
 * Ties each model struct to its JSON shape by specialising Record with a type text and a tuple
 * that pairs keys with member pointers. The tables are constant data and hold no reading or
 * writing code. Nesting follows the member types: the footings of a project lead to the Footing
 * table, whose bot_l is a Mesh with a table of its own. The compiler checks that a named member
 * exists, but not that a key is spelled like its member, that two entries are in the right order,
 * or that a struct's members are all listed.
 */
#pragma once
// The JSON keys of every record, in the order they are written and in the
// order of the positional form.
#include "model/project.hpp"
#include "model/record_io.hpp"

namespace zorv::model::io {

// A specialisation has to be declared before the first use that would instantiate Record for the
// same type, so code that reads or writes these structs needs this header included ahead of that
// use.
template <>
struct Record<Mesh> {
    // Written by hand, not derived from the template argument. After a rename of the struct the
    // member pointers stop compiling until they are changed, but this text would go on showing the
    // old name.
    static constexpr std::string_view expected = "struct Mesh";
    // With dia 12 and spacing 150 the keyed form is {"dia":12,"spacing":150}, and the positional
    // form carries 12, then 150. Both members are optional doubles, so swapped entries would still
    // compile, and a stored 12 would come back as the spacing.
    static constexpr auto fields =
        std::tuple{field("dia", &Mesh::dia), field("spacing", &Mesh::spacing)};
};

// The diameter is second here but first in Mesh. The same two values 5, 16 therefore give dia 16
// in this record and dia 5 in a Mesh; by position only the type tells them apart.
template <>
struct Record<Bars> {
    static constexpr std::string_view expected = "struct Bars";
    static constexpr auto fields = std::tuple{field("n", &Bars::n), field("dia", &Bars::dia)};
};

// Starts with the two entries of Bars and adds a length. The units are mixed: in 2, 16, 3.5 the 16
// is millimetres and the 3.5 is metres.
template <>
struct Record<ExtraBars> {
    static constexpr std::string_view expected = "struct ExtraBars";
    static constexpr auto fields =
        std::tuple{field("n", &ExtraBars::n), field("dia", &ExtraBars::dia),
                   field("length", &ExtraBars::length)};
};

// Diameter and spacing lead as in Mesh, with legs third, so the first two places mean the same in
// both records.
template <>
struct Record<Stirrup> {
    static constexpr std::string_view expected = "struct Stirrup";
    static constexpr auto fields =
        std::tuple{field("dia", &Stirrup::dia), field("spacing", &Stirrup::spacing),
                   field("legs", &Stirrup::legs)};
};

// The first three entries repeat Stirrup in the same order, and the two dense values follow. In 8,
// 150, 2, 100, 0.5 the dense spacing is 100 mm and the dense length 0.5 m, so the last two places
// differ in unit though not in type.
template <>
struct Record<BeamStirrup> {
    static constexpr std::string_view expected = "struct BeamStirrup";
    static constexpr auto fields = std::tuple{
        field("dia", &BeamStirrup::dia), field("spacing", &BeamStirrup::spacing),
        field("legs", &BeamStirrup::legs), field("dense_spacing", &BeamStirrup::dense_spacing),
        field("dense_length", &BeamStirrup::dense_length)};
};

// Each entry is an ExtraBars record, not a number, so three values sit one level down under each
// of the four keys, twelve in all. The four members share one type, so an exchange of top and bot
// entries would pass the compiler.
template <>
struct Record<BeamExtras> {
    static constexpr std::string_view expected = "struct BeamExtras";
    static constexpr auto fields =
        std::tuple{field("top1", &BeamExtras::top1), field("top2", &BeamExtras::top2),
                   field("bot1", &BeamExtras::bot1), field("bot2", &BeamExtras::bot2)};
};

// The order is not the one in which Project lists its tables: exc_types is seventh here, while
// excavation comes before footings there. Matching one to the other by position would go wrong.
template <>
struct Record<Lists> {
    static constexpr std::string_view expected = "struct Lists";
    static constexpr auto fields = std::tuple{
        field("ftg_types", &Lists::ftg_types),     field("tb_types", &Lists::tb_types),
        field("wall_locs", &Lists::wall_locs),     field("slab_types", &Lists::slab_types),
        field("stair_types", &Lists::stair_types), field("misc_cats", &Lists::misc_cats),
        field("exc_types", &Lists::exc_types),     field("grades", &Lists::grades),
        field("shapes", &Lists::shapes),           field("cem_types", &Lists::cem_types)};
};

// The keys grade and cement also occur in MiscConcrete, but at other places: second and third
// here, fourth and tenth there. Code that works by position cannot share an index between the two.
template <>
struct Record<ElemGrade> {
    static constexpr std::string_view expected = "struct ElemGrade";
    static constexpr auto fields =
        std::tuple{field("element", &ElemGrade::element), field("grade", &ElemGrade::grade),
                   field("cement", &ElemGrade::cement)};
};

// Several keys carry their unit, such as joint_mm and sand_m3_per_1000. The unit is thus part of
// the stored format: if a member changed its unit under an unchanged key, numbers already stored
// would be read at the wrong scale.
template <>
struct Record<BlockType> {
    static constexpr std::string_view expected = "struct BlockType";
    static constexpr auto fields =
        std::tuple{field("name", &BlockType::name),
                   field("family", &BlockType::family),
                   field("length", &BlockType::length),
                   field("height", &BlockType::height),
                   field("thickness", &BlockType::thickness),
                   field("joint_mm", &BlockType::joint_mm),
                   field("cement_bags_per_1000", &BlockType::cement_bags_per_1000),
                   field("sand_m3_per_1000", &BlockType::sand_m3_per_1000),
                   field("adhesive_bags_per_m3", &BlockType::adhesive_bags_per_m3)};
};

// With 37 entries this is the longest table, and the one where an insertion moves most. A new
// entry placed before stock, now twelfth, would shift 26 places of the positional form; one placed
// after blocks shifts none.
template <>
struct Record<Settings> {
    static constexpr std::string_view expected = "struct Settings";
    // The keys are short and several differ by one letter, such as cov_s and cov_st or lin_sd and
    // lin_ss. A key paired with its neighbour's member compiles if the types agree, so compare
    // both halves of an entry when editing.
    static constexpr auto fields = std::tuple{field("rebar", &Settings::rebar),
                                              field("cov_f", &Settings::cov_f),
                                              field("cov_tb", &Settings::cov_tb),
                                              field("cov_c", &Settings::cov_c),
                                              field("cov_w", &Settings::cov_w),
                                              field("cov_b", &Settings::cov_b),
                                              field("cov_s", &Settings::cov_s),
                                              field("cov_st", &Settings::cov_st),
                                              field("lapf", &Settings::lapf),
                                              field("ancf", &Settings::ancf),
                                              field("hkf", &Settings::hkf),
                                              field("stock", &Settings::stock),
                                              field("topleg", &Settings::topleg),
                                              field("bl_off", &Settings::bl_off),
                                              field("bl_t", &Settings::bl_t),
                                              field("wst_c", &Settings::wst_c),
                                              field("wst_s", &Settings::wst_s),
                                              field("wst_b", &Settings::wst_b),
                                              field("truck", &Settings::truck),
                                              field("bulk", &Settings::bulk),
                                              field("lin_brg", &Settings::lin_brg),
                                              field("lin_d", &Settings::lin_d),
                                              field("lin_n", &Settings::lin_n),
                                              field("lin_dia", &Settings::lin_dia),
                                              field("lin_sd", &Settings::lin_sd),
                                              field("lin_ss", &Settings::lin_ss),
                                              field("lin_cover_total", &Settings::lin_cover_total),
                                              field("lin_default_t", &Settings::lin_default_t),
                                              field("ratio_lo", &Settings::ratio_lo),
                                              field("ratio_hi", &Settings::ratio_hi),
                                              field("bm_topx", &Settings::bm_topx),
                                              field("bm_botx", &Settings::bm_botx),
                                              field("stair_rise", &Settings::stair_rise),
                                              field("floors", &Settings::floors),
                                              field("lists", &Settings::lists),
                                              field("elem_grade", &Settings::elem_grade),
                                              field("blocks", &Settings::blocks)};
};

// Both texts come first and the four numbers after them. The sizes run length, width, depth, as in
// Footing but not as in TieBeam.
template <>
struct Record<Excavation> {
    static constexpr std::string_view expected = "struct Excavation";
    static constexpr auto fields =
        std::tuple{field("desc", &Excavation::desc),   field("kind", &Excavation::kind),
                   field("count", &Excavation::count), field("length", &Excavation::length),
                   field("width", &Excavation::width), field("depth", &Excavation::depth)};
};

// Describes one element of the manual list in Backfill, whose table comes next.
template <>
struct Record<ManualAdjust> {
    static constexpr std::string_view expected = "struct ManualAdjust";
    // The number stands between two texts. An exchange of desc and note keeps the types in step
    // and would go unnoticed; an exchange of either with volume puts a text where a number
    // belongs.
    static constexpr auto fields =
        std::tuple{field("desc", &ManualAdjust::desc), field("volume", &ManualAdjust::volume),
                   field("note", &ManualAdjust::note)};
};

// Nine booleans in a row look alike by position, so only their order tells them apart: a true in
// sixth place turns on deduct_raft, one place later deduct_sog. The list of manual rows is tenth
// and last.
template <>
struct Record<Backfill> {
    static constexpr std::string_view expected = "struct Backfill";
    // The key deduct_basement_walls is the longest in these tables. Framed as a json::FramedKey,
    // its 21 characters would take 25 with comma, quotation marks and colon, within the 32 of the
    // buffer; a key of more than 28 characters would not fit.
    static constexpr auto fields =
        std::tuple{field("deduct_blinding", &Backfill::deduct_blinding),
                   field("deduct_footings", &Backfill::deduct_footings),
                   field("deduct_tie_beams", &Backfill::deduct_tie_beams),
                   field("deduct_necks", &Backfill::deduct_necks),
                   field("deduct_basement_walls", &Backfill::deduct_basement_walls),
                   field("deduct_raft", &Backfill::deduct_raft),
                   field("deduct_sog", &Backfill::deduct_sog),
                   field("deduct_misc_plain", &Backfill::deduct_misc_plain),
                   field("deduct_manual", &Backfill::deduct_manual),
                   field("manual", &Backfill::manual)};
};

// The first seven entries are plain values and the last four are Mesh records. The bottom pair
// comes before the top pair, and within each pair l comes before b.
template <>
struct Record<Footing> {
    static constexpr std::string_view expected = "struct Footing";
    static constexpr auto fields =
        std::tuple{field("src", &Footing::src),       field("mark", &Footing::mark),
                   field("kind", &Footing::kind),     field("count", &Footing::count),
                   field("length", &Footing::length), field("width", &Footing::width),
                   field("depth", &Footing::depth),   field("bot_l", &Footing::bot_l),
                   field("bot_b", &Footing::bot_b),   field("top_l", &Footing::top_l),
                   field("top_b", &Footing::top_b)};
};

// Four numbers follow the kind: 2, 0.3, 0.6, 4.5 mean count 2, width 0.3, depth 0.6 and length
// 4.5. Read in the order of Footing they would become length 0.3, width 0.6 and depth 4.5, with no
// type error to show it.
template <>
struct Record<TieBeam> {
    static constexpr std::string_view expected = "struct TieBeam";
    // There is no src entry, so a tie beam's origin is not part of its JSON. The side bars come
    // after both ExtraBars entries although they share the type of top and bot, so the three Bars
    // members are not next to each other.
    static constexpr auto fields = std::tuple{field("mark", &TieBeam::mark),
                                              field("kind", &TieBeam::kind),
                                              field("count", &TieBeam::count),
                                              field("width", &TieBeam::width),
                                              field("depth", &TieBeam::depth),
                                              field("length", &TieBeam::length),
                                              field("top", &TieBeam::top),
                                              field("bot", &TieBeam::bot),
                                              field("extra_top", &TieBeam::extra_top),
                                              field("extra_bot", &TieBeam::extra_bot),
                                              field("side", &TieBeam::side),
                                              field("stirrup", &TieBeam::stirrup)};
};

// The tie values are entries of the row itself, not a nested Stirrup: the keys are tie_dia and
// tie_spacing at the top level. Moving them into a group would change both the keyed and the
// positional form.
template <>
struct Record<Column> {
    static constexpr std::string_view expected = "struct Column";
    // Width is sixth and length seventh, the reverse of Footing, where length comes first. Both
    // are optional doubles, so only the order here keeps them apart by position.
    static constexpr auto fields = std::tuple{field("src", &Column::src),
                                              field("mark", &Column::mark),
                                              field("floor", &Column::floor),
                                              field("shape", &Column::shape),
                                              field("count", &Column::count),
                                              field("width", &Column::width),
                                              field("length", &Column::length),
                                              field("height", &Column::height),
                                              field("main1", &Column::main1),
                                              field("main2", &Column::main2),
                                              field("tie_dia", &Column::tie_dia),
                                              field("tie_spacing", &Column::tie_spacing),
                                              field("helper_ties", &Column::helper_ties),
                                              field("dense_spacing", &Column::dense_spacing),
                                              field("dense_length", &Column::dense_length)};
};

// A wall has a location where most other concrete rows have a floor, and no src. Eight plain
// values come first, then the vertical and the horizontal Mesh.
template <>
struct Record<ConcreteWall> {
    static constexpr std::string_view expected = "struct ConcreteWall";
    static constexpr auto fields = std::tuple{
        field("mark", &ConcreteWall::mark),         field("location", &ConcreteWall::location),
        field("count", &ConcreteWall::count),       field("length", &ConcreteWall::length),
        field("height", &ConcreteWall::height),     field("thickness", &ConcreteWall::thickness),
        field("openings", &ConcreteWall::openings), field("faces", &ConcreteWall::faces),
        field("vertical", &ConcreteWall::vertical), field("horizontal", &ConcreteWall::horizontal)};
};

// The kind stands before the floor here, while Stair has the floor first. Both are texts, so a row
// read with the other's order would exchange them without an error.
template <>
struct Record<Slab> {
    static constexpr std::string_view expected = "struct Slab";
    // The nine plain values end with openings. Four Mesh records follow, bottom before top and x
    // before y in each pair, and a single ExtraBars closes the row.
    static constexpr auto fields = std::tuple{field("src", &Slab::src),
                                              field("mark", &Slab::mark),
                                              field("kind", &Slab::kind),
                                              field("floor", &Slab::floor),
                                              field("count", &Slab::count),
                                              field("x", &Slab::x),
                                              field("y", &Slab::y),
                                              field("thickness", &Slab::thickness),
                                              field("openings", &Slab::openings),
                                              field("bot_x", &Slab::bot_x),
                                              field("bot_y", &Slab::bot_y),
                                              field("top_x", &Slab::top_x),
                                              field("top_y", &Slab::top_y),
                                              field("extra", &Slab::extra)};
};

// After mark come floor and kind, then five numbers and three Mesh records. The key main names one
// Mesh here; Column uses main1 and main2 for Bars, so similar keys do not imply the same inner
// shape.
template <>
struct Record<Stair> {
    static constexpr std::string_view expected = "struct Stair";
    static constexpr auto fields =
        std::tuple{field("mark", &Stair::mark),   field("floor", &Stair::floor),
                   field("kind", &Stair::kind),   field("count", &Stair::count),
                   field("going", &Stair::going), field("rise", &Stair::rise),
                   field("width", &Stair::width), field("thickness", &Stair::thickness),
                   field("main", &Stair::main),   field("dist", &Stair::dist),
                   field("top", &Stair::top)};
};

// A part has neither mark nor count of its own; those are found only on the Beam that holds it.
template <>
struct Record<BeamPart> {
    static constexpr std::string_view expected = "struct BeamPart";
    // The kind is a BeamPartKind here, whereas Footing, Slab and Stair keep theirs as text. This
    // table only points to the member: how the enum looks in JSON is not settled here, and a new
    // enumerator needs no change to these entries.
    static constexpr auto fields =
        std::tuple{field("kind", &BeamPart::kind),     field("floor", &BeamPart::floor),
                   field("width", &BeamPart::width),   field("depth", &BeamPart::depth),
                   field("slab_t", &BeamPart::slab_t), field("length", &BeamPart::length),
                   field("extras", &BeamPart::extras), field("stirrup", &BeamPart::stirrup)};
};

// Width, depth, slab_t and length run in the same order as in BeamPart but two places later: fifth
// to eighth here, third to sixth there. Extras and stirrup also keep their order in both, so a
// change to one of these groups usually concerns both tables.
template <>
struct Record<Beam> {
    static constexpr std::string_view expected = "struct Beam";
    // The main bars are four separate Bars entries, top1 to bot2, while the extra bars reuse those
    // four names one level down under extras. A key such as top1 is therefore clear only together
    // with the object it stands in. The parts come last as a list of BeamPart records.
    static constexpr auto fields =
        std::tuple{field("src", &Beam::src),         field("mark", &Beam::mark),
                   field("floor", &Beam::floor),     field("count", &Beam::count),
                   field("width", &Beam::width),     field("depth", &Beam::depth),
                   field("slab_t", &Beam::slab_t),   field("length", &Beam::length),
                   field("top1", &Beam::top1),       field("top2", &Beam::top2),
                   field("bot1", &Beam::bot1),       field("bot2", &Beam::bot2),
                   field("side", &Beam::side),       field("extras", &Beam::extras),
                   field("stirrup", &Beam::stirrup), field("parts", &Beam::parts)};
};

// The cement text stands at the end, after the numbers, and not beside grade. Moving it next to
// grade would shift the six numbers from count to est_ratio by one place each.
template <>
struct Record<MiscConcrete> {
    static constexpr std::string_view expected = "struct MiscConcrete";
    static constexpr auto fields = std::tuple{
        field("desc", &MiscConcrete::desc),           field("category", &MiscConcrete::category),
        field("floor", &MiscConcrete::floor),         field("grade", &MiscConcrete::grade),
        field("count", &MiscConcrete::count),         field("length", &MiscConcrete::length),
        field("width", &MiscConcrete::width),         field("height", &MiscConcrete::height),
        field("est_ratio", &MiscConcrete::est_ratio), field("cement", &MiscConcrete::cement)};
};

// Shares its first five entries with Opening, in the same order. The sixth is where they part: a 3
// there is a length in this record and a width in an Opening.
template <>
struct Record<Blockwork> {
    static constexpr std::string_view expected = "struct Blockwork";
    static constexpr auto fields = std::tuple{field("src", &Blockwork::src),
                                              field("floor", &Blockwork::floor),
                                              field("block_type", &Blockwork::block_type),
                                              field("desc", &Blockwork::desc),
                                              field("count", &Blockwork::count),
                                              field("length", &Blockwork::length),
                                              field("height", &Blockwork::height)};
};

// The only element row with an optional boolean.
template <>
struct Record<Opening> {
    static constexpr std::string_view expected = "struct Opening";
    // Lintel is bound to the optional itself, so three states reach the table: true, false and not
    // given. Binding a plain bool instead would lose the difference between a lintel that was
    // chosen and one that was merely assumed.
    static constexpr auto fields = std::tuple{field("src", &Opening::src),
                                              field("floor", &Opening::floor),
                                              field("block_type", &Opening::block_type),
                                              field("desc", &Opening::desc),
                                              field("count", &Opening::count),
                                              field("width", &Opening::width),
                                              field("height", &Opening::height),
                                              field("lintel", &Opening::lintel)};
};

// Floor and note are the outer entries, with area and height between them. Area comes before
// height, so 120, 3 means an area of 120 and a height of 3.
template <>
struct Record<FloorData> {
    static constexpr std::string_view expected = "struct FloorData";
    static constexpr auto fields =
        std::tuple{field("floor", &FloorData::floor), field("area", &FloorData::area),
                   field("height", &FloorData::height), field("note", &FloorData::note)};
};

// The keys floors_count and floor_data are separate entries, and nothing in this table makes the
// count agree with the number of floor records.
template <>
struct Record<ProjectInfo> {
    static constexpr std::string_view expected = "struct ProjectInfo";
    // Similar keys stand apart: area is third and land_area seventh, and name is second while
    // company is last. When adding an entry, the place after company is the one that leaves the
    // other eighteen where they are.
    static constexpr auto fields = std::tuple{field("client", &ProjectInfo::client),
                                              field("name", &ProjectInfo::name),
                                              field("area", &ProjectInfo::area),
                                              field("block", &ProjectInfo::block),
                                              field("plot_no", &ProjectInfo::plot_no),
                                              field("street", &ProjectInfo::street),
                                              field("land_area", &ProjectInfo::land_area),
                                              field("consultant", &ProjectInfo::consultant),
                                              field("contractor", &ProjectInfo::contractor),
                                              field("project_type", &ProjectInfo::project_type),
                                              field("floors_count", &ProjectInfo::floors_count),
                                              field("date", &ProjectInfo::date),
                                              field("revision", &ProjectInfo::revision),
                                              field("prepared_by", &ProjectInfo::prepared_by),
                                              field("checked_by", &ProjectInfo::checked_by),
                                              field("notes", &ProjectInfo::notes),
                                              field("floor_data", &ProjectInfo::floor_data),
                                              field("company", &ProjectInfo::company)};
};

// The single entry is still wrapped in a tuple, so code that walks the entries of a record finds
// the same form here as elsewhere and needs no special case.
template <>
struct Record<Pricing> {
    static constexpr std::string_view expected = "struct Pricing";
    static constexpr auto fields = std::tuple{field("unit_prices", &Pricing::unit_prices)};
};

// The outermost record: the other tables are reached from here through the types of its members.
template <>
struct Record<Project> {
    static constexpr std::string_view expected = "struct Project";
    // A new element table needs a Record of its own and an entry here; without the entry it would
    // be missing from this list with no compile error. Added after pricing it becomes the
    // sixteenth and leaves the first fifteen places alone, while added beside related rows, say
    // after beams, it would move stairs and the five entries behind it.
    static constexpr auto fields = std::tuple{field("info", &Project::info),
                                              field("settings", &Project::settings),
                                              field("excavation", &Project::excavation),
                                              field("backfill", &Project::backfill),
                                              field("footings", &Project::footings),
                                              field("tie_beams", &Project::tie_beams),
                                              field("columns", &Project::columns),
                                              field("walls", &Project::walls),
                                              field("slabs", &Project::slabs),
                                              field("beams", &Project::beams),
                                              field("stairs", &Project::stairs),
                                              field("misc", &Project::misc),
                                              field("blockwork", &Project::blockwork),
                                              field("openings", &Project::openings),
                                              field("pricing", &Project::pricing)};
};

}  // namespace zorv::model::io
