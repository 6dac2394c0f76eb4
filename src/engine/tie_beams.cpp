/*
 * Works out one tie-beam row: concrete and blinding volumes, the weight of each group of bars, and
 * a status text. Each part checks its own inputs and stays at 0 when they are missing, so a
 * half-filled row still gives the quantities it can. The status is judged from the row alone, not
 * from the results. Steel is summed only after every group is weighed, and the ratio needs both
 * that sum and the concrete.
 */
#include "engine/tie_beams.hpp"

#include <cmath>

#include "engine/rules.hpp"
#include "engine/status.hpp"

namespace zorv::engine {
namespace {

// Bars that run the beam and anchor into the supports at both ends.
double longitudinal_bars(const model::Settings& settings, double count, const model::Bars& bars,
                         const std::optional<double>& length) {
    if (!length || !is_complete(bars)) return 0;
    const double dia = *bars.dia;
    // The anchorage is ancf bar diameters at each end, with dia in mm brought to metres. A 6 m
    // beam with dia 16 and ancf 40 gives 6 + 2 * 40 * 16 / 1000 = 7.28 m.
    const double bar_length = *length + 2 * settings.ancf * dia / 1000;
    return lapped_bars_weight(settings, dia, *bars.n * count, bar_length);
}

// Extra bars carry a length of their own, so no anchorage is added and the beam's length is not
// needed.
double extra_bars(const model::Settings& settings, double count, const model::ExtraBars& bars) {
    if (!is_complete(bars)) return 0;
    return lapped_bars_weight(settings, *bars.dia, *bars.n * count, *bars.length);
}

void add_stirrups(const model::Settings& settings, double count, const model::TieBeam& row,
                  TieBeamResult& result) {
    // A stirrup goes round the section: without its width or depth there is
    // nothing to measure.
    if (!row.length || !row.width || !row.depth || !is_complete(row.stirrup)) return;
    const double dia = *row.stirrup.dia;
    result.stirrup_count = bars_at_spacing(*row.length, *row.stirrup.spacing);
    // With no stirrups the cut length stays 0, and so does the weight below.
    if (result.stirrup_count != 0) {
        // The cover comes off both faces: with cov_tb 40, a 0.3 by 0.6 section leaves 0.22 by 0.52
        // for the stirrup.
        const double cover = settings.cov_tb / 1000;
        const double hooks = 2 * settings.hkf * dia / 1000;
        result.stirrup_len = stirrup_cut_length(
            row.stirrup.legs.value_or(2), *row.width - 2 * cover, *row.depth - 2 * cover, hooks);
    }
    // Stirrups are cut singly: no laps.
    result.stirrups =
        count * result.stirrup_count * result.stirrup_len * model::rebar_kg_per_m(settings, dia);
}

// The first test that matches decides the text, so missing dimensions hide any fault in the steel.
std::string_view tie_beam_status(const model::TieBeam& row) {
    if (!row.width || !row.depth || !row.length) return status::dimensions_missing;
    if (is_partial(row.top) || is_partial(row.bot) || is_partial(row.side) ||
        is_partial(row.extra_top) || is_partial(row.extra_bot) || is_partial(row.stirrup))
        return status::steel_data_incomplete;
    if (!row.top.n || !row.bot.n) return status::no_top_or_bottom;
    if (!row.stirrup.dia) return status::no_stirrups;
    return status::complete;
}

}  // namespace

TieBeamResult calc_tie_beam(const model::Settings& settings, const model::TieBeam& row) {
    TieBeamResult result;
    const double count = count_or_one(row.count);
    // A negative depth counts as 0 here, so it cannot give a negative volume.
    if (row.width && row.depth && row.length)
        result.concrete = count * *row.width * std::fmax(*row.depth, 0) * *row.length;
    // The blinding needs no depth; it projects beyond the side faces only.
    if (row.width && row.length)
        result.blinding = *row.length * (*row.width + 2 * settings.bl_off) * count * settings.bl_t;

    result.top = longitudinal_bars(settings, count, row.top, row.length);
    result.bot = longitudinal_bars(settings, count, row.bot, row.length);
    result.extra_top = extra_bars(settings, count, row.extra_top);
    result.extra_bot = extra_bars(settings, count, row.extra_bot);
    result.side = longitudinal_bars(settings, count, row.side, row.length);
    add_stirrups(settings, count, row, result);

    result.steel = result.top + result.bot + result.extra_top + result.extra_bot + result.side +
                   result.stirrups;
    result.ratio = steel_ratio(result.steel, result.concrete);
    result.check = tie_beam_status(row);
    return result;
}

}  // namespace zorv::engine
