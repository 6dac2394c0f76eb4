/*
 * Works out the concrete, main bars and ties of a column row, multiplied by the row's count. The
 * section may be circular or rectangular, and a row on the neck floor gets longer main bars. Each
 * quantity checks for the inputs it needs by itself, so an incomplete row can still carry some of
 * them. The status is found separately and changes no quantity.
 */
#include "engine/columns.hpp"

#include <cmath>
#include <numbers>

#include "engine/rules.hpp"
#include "engine/status.hpp"
#include "model/pick_texts.hpp"

namespace zorv::engine {
namespace {

// Main bars run the height plus the splice lap with the bars above; on a
// neck they also anchor into the footing.
double main_bars(const model::Settings& settings, double count, const model::Bars& bars,
                 const std::optional<double>& height, bool neck) {
    if (!height || !is_complete(bars)) return 0;
    const double dia = *bars.dia;
    // The lap and anchorage factors are multiples of the bar diameter in mm, hence the division by
    // 1000. With a factor of 50, a 16 mm bar in a 3 m column runs 0.8 + 3 = 3.8 m.
    double bar_length = dia * settings.lapf / 1000 + *height;
    if (neck) bar_length += dia * settings.ancf / 1000;
    return lapped_bars_weight(settings, dia, *bars.n * count, bar_length);
}

void add_ties(const model::Settings& settings, double count, const model::Column& row,
              bool circular, ColumnResult& result) {
    // A tie goes round the section: without its width there is nothing to
    // measure.
    if (!row.width || !row.height || !row.tie_dia || !row.tie_spacing) return;
    const double width = *row.width;
    // A missing length means a square section, as it does for the concrete.
    const double length = row.length.value_or(width);
    const double dia = *row.tie_dia;
    result.tie_count = stirrups_over(*row.height, *row.tie_spacing, row.dense_spacing.value_or(0),
                                     row.dense_length.value_or(0));
    if (result.tie_count != 0) {
        // For a 0.3 by 0.5 m section with 25 mm cover, 8 mm ties and a hook factor of 10, the
        // covers take 0.05 m and the hooks add 0.16 m. The perimeter tie is 0.9 + 0.5 + 0.16 =
        // 1.56 m, and one auxiliary tie adds 0.45 + 0.16 = 0.61 m.
        const double covers = 2 * settings.cov_c / 1000;
        const double hooks = 2 * settings.hkf * dia / 1000;
        result.tie_len = circular ? (width - covers) * std::numbers::pi + hooks
                                  : 2 * (length - covers) + 2 * (width - covers) + hooks;
        // Auxiliary straight ties across the larger side, at every level.
        result.tie_len += row.helper_ties.value_or(0) * (std::fmax(width, length) - covers + hooks);
    }
    // Ties are cut singly: no laps.
    result.ties = count * result.tie_count * result.tie_len * model::rebar_kg_per_m(settings, dia);
}

// The first problem found is the one reported, so the order of the tests sets their priority.
std::string_view column_status(const model::Column& row) {
    if (!row.width || !row.height) return status::dimensions_missing;
    if (row.floor.empty()) return status::choose_floor;
    if (is_partial(row.main1) || is_partial(row.main2) || exactly_one(row.tie_dia, row.tie_spacing))
        return status::steel_data_incomplete;
    if (exactly_one(row.dense_spacing, row.dense_length)) return status::dense_spacing_and_length;
    if (!row.main1.n || !row.tie_dia) return status::no_main_or_ties;
    return status::complete;
}

}  // namespace

ColumnResult calc_column(const model::Settings& settings, const model::Column& row) {
    ColumnResult result;
    const double count = count_or_one(row.count);
    const bool circular = row.shape == model::pick::circular;
    const bool neck = row.floor == model::pick::neck_floor;
    // A circular section takes its width as the diameter and ignores the length.
    if (row.width && row.height) {
        const double width = *row.width;
        const double section =
            circular ? std::numbers::pi * width * width * 0.25 : width * row.length.value_or(width);
        result.concrete = section * count * *row.height;
    }
    result.main1 = main_bars(settings, count, row.main1, row.height, neck);
    result.main2 = main_bars(settings, count, row.main2, row.height, neck);
    add_ties(settings, count, row, circular, result);
    result.steel = result.main1 + result.main2 + result.ties;
    result.ratio = steel_ratio(result.steel, result.concrete);
    result.check = column_status(row);
    return result;
}

}  // namespace zorv::engine
