#include "engine/stairs.hpp"

#include <cmath>

#include "engine/rules.hpp"
#include "engine/status.hpp"

namespace zorv::engine {
namespace {

// Main or top bars: laid across the width, each running the slope and
// anchoring at both ends.
double sloped_bars(const model::Settings& settings, double count, const model::Mesh& mesh,
                   double width, double slope_len) {
    if (!is_complete(mesh)) return 0;
    const double dia = *mesh.dia;
    const double bars = bars_at_spacing(width, *mesh.spacing);
    return lapped_bars_weight(settings, dia, bars * count,
                              slope_len + 2 * settings.ancf * dia / 1000);
}

// Distribution bars: laid along the slope, each across the width less the
// covers plus two hooks; short enough never to be lapped.
double distribution_bars(const model::Settings& settings, double count, const model::Mesh& mesh,
                         double width, double slope_len) {
    if (!is_complete(mesh)) return 0;
    const double dia = *mesh.dia;
    const double bars = bars_at_spacing(slope_len, *mesh.spacing);
    const double bar_length = (width - 2 * settings.cov_st / 1000) + 2 * settings.hkf * dia / 1000;
    return model::rebar_kg_per_m(settings, dia) * bar_length * (count * bars);
}

std::string_view stair_status(const model::Stair& row) {
    if (!row.going || !row.width || !row.thickness) return status::dimensions_missing;
    if (is_partial(row.main) || is_partial(row.dist) || is_partial(row.top))
        return status::diameter_without_spacing;
    if (!row.main.dia || !row.dist.dia) return status::steel_missing;
    return status::complete;
}

}  // namespace

StairResult calc_stair(const model::Settings& settings, const model::Stair& row) {
    StairResult result;
    result.check = stair_status(row);
    const double rise = row.rise.value_or(0);
    if (row.going) result.slope_len = std::sqrt(rise * rise + *row.going * *row.going);
    if (!row.thickness || !row.width || result.slope_len == 0) return result;

    const double count = count_or_one(row.count);
    const double going = *row.going;
    const double width = *row.width;
    // Steps are rounded to the nearest whole number, not up; a landing has one.
    const double steps = std::fmax(std::round(round15(rise / settings.stair_rise)), 1);
    result.concrete =
        (count * width) * (going * 0.5 * rise / steps + *row.thickness * result.slope_len);
    if (result.concrete != 0) {
        result.main = sloped_bars(settings, count, row.main, width, result.slope_len);
        result.dist = distribution_bars(settings, count, row.dist, width, result.slope_len);
        result.top = sloped_bars(settings, count, row.top, width, result.slope_len);
    }
    result.steel = result.main + result.dist + result.top;
    result.ratio = steel_ratio(result.steel, result.concrete);
    return result;
}

}  // namespace zorv::engine
