/*
 * Gathers the concrete of finished element results into the separate below-ground volumes that the
 * backfill can deduct. Footings and tie beams count in full; columns, walls, slabs and
 * miscellaneous rows count only where a text of the row matches a pick text. Small lambdas tell
 * the summing helpers which text selects a row and which figure to add. The element results must
 * be filled in first, since nothing is calculated here.
 */
#include "engine/buried.hpp"

#include <algorithm>
#include <string_view>

#include "engine/calc_result.hpp"
#include "engine/row_sums.hpp"
#include "model/pick_texts.hpp"

namespace zorv::engine {

BuriedVolumes sum_buried_volumes(const model::Project& project, const CalcResult& results) {
    const auto concrete = [](const auto& result) { return result.concrete; };
    const auto blinding = [](const auto& result) { return result.blinding; };
    const auto qty = [](const MiscResult& result) { return result.qty; };
    // The explicit reference return type matters: with a deduced type the lambda would copy the
    // string at every call.
    const auto column_floor = [](const model::Column& row) -> const std::string& {
        return row.floor;
    };
    const auto wall_location = [](const model::ConcreteWall& row) -> const std::string& {
        return row.location;
    };
    const auto slab_kind = [](const model::Slab& row) -> const std::string& { return row.kind; };
    const auto misc_category = [](const model::MiscConcrete& row) -> const std::string& {
        return row.category;
    };

    // Each volume adds its partial sums in a fixed order.
    BuriedVolumes buried;
    // Floating-point addition depends on its order, so regrouping these terms can change the last
    // digits.
    buried.blinding =
        sum_of(results.footings, blinding) + sum_of(results.tie_beams, blinding) +
        sum_where(project.misc, results.misc, misc_category, model::pick::extra_blinding, qty);
    buried.footings = sum_of(results.footings, concrete);
    buried.tie_beams = sum_of(results.tie_beams, concrete);
    // Necks are column rows told apart by their floor text, the same test by which calc_column
    // adds the footing anchorage.
    buried.necks = sum_where(project.columns, results.columns, column_floor,
                             model::pick::neck_floor, concrete);
    buried.basement_walls =
        sum_where(project.walls, results.walls, wall_location, model::pick::basement_wall,
                  concrete) +
        sum_where(project.walls, results.walls, wall_location, model::pick::pool_wall, concrete) +
        sum_where(project.walls, results.walls, wall_location, model::pick::ground_tank_wall,
                  concrete);
    buried.raft = sum_where(project.slabs, results.slabs, slab_kind, model::pick::raft, concrete);
    buried.sog =
        sum_where(project.slabs, results.slabs, slab_kind, model::pick::slab_on_grade, concrete);
    buried.misc_plain =
        sum_where(project.misc, results.misc, misc_category, model::pick::plinths, qty) +
        sum_where(project.misc, results.misc, misc_category, model::pick::other_plain, qty);
    return buried;
}

}  // namespace zorv::engine
