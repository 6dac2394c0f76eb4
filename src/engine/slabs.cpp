/*
 * Turns one slab row into a concrete volume, bar weights and a status text. calc_slab works out
 * the volume first, because the four meshes are weighed only when it is not zero, then adds the
 * extra bars, which do not depend on it. slab_status judges the inputs alone, so a row with a
 * warning can still carry figures.
 */
#include "engine/slabs.hpp"

#include <cmath>

#include "engine/rules.hpp"
#include "engine/status.hpp"

namespace zorv::engine {
namespace {

// A mesh direction: bars laid across `across`, each running `run` and
// anchoring at both ends. Openings reduce the concrete, not the meshes.
double slab_mesh(const model::Settings& settings, double count, const model::Mesh& mesh, double run,
                 double across) {
    if (!is_complete(mesh)) return 0;
    const double dia = *mesh.dia;
    // For example, 5 m across at 200 mm gives 5000 / 200 + 1 = 26 bars.
    const double bars = bars_at_spacing(across, *mesh.spacing);
    return model::rebar_kg_per_m(settings, dia) * bars * count *
           lapped_length(settings, run + 2 * settings.ancf * dia / 1000, dia);
}

std::string_view slab_status(const model::Slab& row) {
    // The first match wins, so missing dimensions hide any steel warning.
    if (!row.x || !row.y || !row.thickness) return status::dimensions_missing;
    if (row.kind.empty() || row.floor.empty()) return status::choose_type_and_floor;
    if (is_partial(row.bot_x) || is_partial(row.bot_y) || is_partial(row.top_x) ||
        is_partial(row.top_y) || is_partial(row.extra))
        return status::steel_data_incomplete;
    // Half-filled meshes have already returned, so no diameter here means no spacing either.
    if (!row.bot_x.dia || !row.bot_y.dia) return status::bottom_mesh_missing;
    return status::complete;
}

}  // namespace

SlabResult calc_slab(const model::Settings& settings, const model::Slab& row) {
    SlabResult result;
    const double count = count_or_one(row.count);
    if (row.x && row.y && row.thickness) {
        const double x = *row.x;
        const double y = *row.y;
        // Openings larger than the slab count as no concrete, not a negative volume: 4 x 5 m less
        // 25 m2 gives 0, which also skips the meshes.
        result.concrete = *row.thickness * std::fmax(x * y - row.openings.value_or(0), 0) * count;
        if (result.concrete != 0) {
            result.bot_x = slab_mesh(settings, count, row.bot_x, x, y);
            result.bot_y = slab_mesh(settings, count, row.bot_y, y, x);
            result.top_x = slab_mesh(settings, count, row.top_x, x, y);
            result.top_y = slab_mesh(settings, count, row.top_y, y, x);
        }
    }
    // Extra bars carry their own length: the slab's dimensions are not needed.
    if (is_complete(row.extra))
        result.extra = model::rebar_kg_per_m(settings, *row.extra.dia) * count * *row.extra.n *
                       lapped_length(settings, *row.extra.length, *row.extra.dia);
    result.steel = result.bot_x + result.bot_y + result.top_x + result.top_y + result.extra;
    result.ratio = steel_ratio(result.steel, result.concrete);
    result.check = slab_status(row);
    return result;
}

}  // namespace zorv::engine
