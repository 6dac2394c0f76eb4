#include "engine/walls.hpp"

#include <cmath>

#include "engine/rules.hpp"
#include "engine/status.hpp"

namespace zorv::engine {
namespace {

// Bars of one direction on every face, laid `bars` to a face and each cut to
// `bar_length`; the openings reduce them by the share of the face that
// remains.
double wall_bars(const model::Settings& settings, double dia, double bars, double bar_length,
                 double remaining_share, double faces_total) {
    return model::rebar_kg_per_m(settings, dia) * remaining_share * faces_total * bars *
           lapped_length(settings, bar_length, dia);
}

std::string_view wall_status(const model::ConcreteWall& row) {
    if (!row.length || !row.height || !row.thickness) return status::dimensions_missing;
    if (row.location.empty()) return status::choose_location;
    if (is_partial(row.vertical) || is_partial(row.horizontal))
        return status::diameter_without_spacing;
    if (!row.vertical.dia || !row.horizontal.dia) return status::steel_missing;
    return status::complete;
}

}  // namespace

WallResult calc_wall(const model::Settings& settings, const model::ConcreteWall& row) {
    WallResult result;
    result.check = wall_status(row);
    if (!row.length || !row.height || !row.thickness) return result;

    const double count = count_or_one(row.count);
    const double length = *row.length;
    const double height = *row.height;
    const double openings = row.openings.value_or(0);
    const double faces_total = count * row.faces.value_or(2);
    result.concrete = std::fmax(length * height - openings, 0) * count * *row.thickness;
    if (result.concrete != 0) {
        const double remaining_share = std::fmax(1 - openings / (length * height), 0);
        if (is_complete(row.vertical)) {
            // Laid along the length; each runs the height plus a splice lap.
            const double dia = *row.vertical.dia;
            result.vertical =
                wall_bars(settings, dia, bars_at_spacing(length, *row.vertical.spacing),
                          height + dia * settings.lapf / 1000, remaining_share, faces_total);
        }
        if (is_complete(row.horizontal)) {
            // Laid up the height; each runs the length and anchors at both ends.
            const double dia = *row.horizontal.dia;
            result.horizontal =
                wall_bars(settings, dia, bars_at_spacing(height, *row.horizontal.spacing),
                          length + 2 * settings.ancf * dia / 1000, remaining_share, faces_total);
        }
    }
    result.steel = result.vertical + result.horizontal;
    result.ratio = steel_ratio(result.steel, result.concrete);
    return result;
}

}  // namespace zorv::engine
