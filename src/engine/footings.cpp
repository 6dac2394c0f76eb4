/*
 * Works out the concrete, the blinding and four reinforcement meshes of a footing row. A row with
 * a missing dimension returns early with only its status set. The meshes share one helper and
 * differ in direction and in how their ends are bent.
 */
#include "engine/footings.hpp"

#include "engine/rules.hpp"
#include "engine/status.hpp"

namespace zorv::engine {
namespace {

// One mesh of a footing: bars laid across `spread` less a cover at each side,
// each running `run` less a cover at each end plus `bends`.
double footing_mesh(const model::Settings& settings, double count, const model::Mesh& mesh,
                    double spread, double run, double bends, double volume) {
    // Without concrete there is no steel, even when the mesh is fully given.
    if (volume == 0 || !is_complete(mesh)) return 0;
    const double cover = settings.cov_f / 1000;
    const double dia = *mesh.dia;
    double bars = bars_at_spacing(spread - 2 * cover, *mesh.spacing);
    // A footing narrower than its two covers has no room for a bar.
    if (bars < 0) bars = 0;
    const double bar_length = bends + (run - 2 * cover);
    return lapped_bars_weight(settings, dia, count * bars, bar_length);
}

// A missing bottom mesh is reported, but the top meshes are tested only for being half filled in.
// The steel is summed whatever this status says.
std::string_view footing_status(const model::Footing& row) {
    if (!row.length || !row.width || !row.depth) return status::dimensions_missing;
    if (is_partial(row.bot_l) || is_partial(row.bot_b) || is_partial(row.top_l) ||
        is_partial(row.top_b))
        return status::diameter_without_spacing;
    if (!row.bot_l.dia || !row.bot_b.dia) return status::bottom_mesh_missing;
    return status::complete;
}

}  // namespace

FootingResult calc_footing(const model::Settings& settings, const model::Footing& row) {
    FootingResult result;
    result.check = footing_status(row);
    if (!row.length || !row.width || !row.depth) return result;

    const double count = count_or_one(row.count);
    const double length = *row.length;
    const double width = *row.width;
    const double depth = *row.depth;
    result.concrete = count * length * width * depth;
    // Blinding projects past the footing on all four sides, hence twice the offset in both
    // directions. A 2 by 1.5 m footing with 0.1 m offset and thickness needs 2.2 * 1.7 * 0.1 =
    // 0.374 m3.
    if (result.concrete != 0)
        result.blinding =
            (length + 2 * settings.bl_off) * count * (width + 2 * settings.bl_off) * settings.bl_t;

    const double cover = settings.cov_f / 1000;
    // At 0.5 m depth and 75 mm cover the two bends add 0.7 m, so a bar along a 2 m side is 1.85 +
    // 0.7 = 2.55 m long.
    const double bottom_bends = 2 * (depth - 2 * cover);  // turned up at both ends
    const double top_bends = 2 * settings.topleg;
    const double volume = result.concrete;
    // Bars along the length are spaced across the width, and the other way round, so the two sides
    // swap places between the calls.
    result.bot_l = footing_mesh(settings, count, row.bot_l, width, length, bottom_bends, volume);
    result.bot_b = footing_mesh(settings, count, row.bot_b, length, width, bottom_bends, volume);
    result.top_l = footing_mesh(settings, count, row.top_l, width, length, top_bends, volume);
    result.top_b = footing_mesh(settings, count, row.top_b, length, width, top_bends, volume);
    result.steel = result.bot_l + result.bot_b + result.top_l + result.top_b;
    result.ratio = steel_ratio(result.steel, result.concrete);
    return result;
}

}  // namespace zorv::engine
