/*
 * Turns excavation rows and buried volumes into the backfill and the truckloads to haul it. Rows
 * are split into soil replacement and other excavation, and only the latter is reduced by the
 * chosen deductions. The buried volumes must be summed beforehand.
 */
#include "engine/earthworks.hpp"

#include <cmath>

#include "engine/rules.hpp"
#include "engine/status.hpp"
#include "model/pick_texts.hpp"

namespace zorv::engine {

ExcavationResult calc_excavation(const model::Excavation& row) {
    if (!row.length || !row.width || !row.depth) return {0, status::dimensions_missing};
    return {count_or_one(row.count) * *row.length * *row.width * *row.depth,
            row.kind.empty() ? status::choose_type : status::complete};
}

EarthworksResult calc_earthworks(const model::Settings& settings,
                                 const std::vector<model::Excavation>& rows,
                                 const model::Backfill& backfill, const BuriedVolumes& buried) {
    EarthworksResult result;
    result.rows.reserve(rows.size());
    for (const auto& row : rows) {
        // An incomplete row is kept with zero quantity, so the results stay paired with the rows
        // by position.
        const auto& excavation = result.rows.emplace_back(calc_excavation(row));
        result.total += excavation.qty;
        if (row.kind == model::pick::soil_replacement)
            result.replacement += excavation.qty;
        else
            result.excavation += excavation.qty;
    }
    // Summed even when its deduction is switched off, so the figure can be reported; it must be
    // complete before the deductions below use it.
    for (const auto& adjustment : backfill.manual)
        result.manual += adjustment.volume.value_or(0);

    const auto deduct = [&](bool wanted, double volume) {
        if (wanted) result.deducted += volume;
    };
    deduct(backfill.deduct_blinding, buried.blinding);
    deduct(backfill.deduct_footings, buried.footings);
    deduct(backfill.deduct_tie_beams, buried.tie_beams);
    deduct(backfill.deduct_necks, buried.necks);
    deduct(backfill.deduct_basement_walls, buried.basement_walls);
    deduct(backfill.deduct_raft, buried.raft);
    deduct(backfill.deduct_sog, buried.sog);
    deduct(backfill.deduct_misc_plain, buried.misc_plain);
    deduct(backfill.deduct_manual, result.manual);

    // Soil replacement is not backfilled; a meaningless difference gives 0.
    result.backfill = std::fmax(result.excavation - result.deducted, 0);
    // A zero truck size leaves the loads at zero instead of dividing by it. With a bulking factor
    // of 1.25, 400 m3 and 20 m3 trucks give 500 / 20 = 25 loads.
    if (settings.truck != 0)
        result.trucks = ceil15(settings.bulk * result.backfill / settings.truck);
    return result;
}

}  // namespace zorv::engine
