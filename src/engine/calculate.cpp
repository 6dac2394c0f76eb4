/*
 * Runs the whole calculation of a project in two stages. The element tables are first queued as
 * slices in one batch and worked out together; the totals then follow one after another, because
 * they read those results. Buried volumes come before earthworks, which deduct them, and the block
 * totals combine the blockwork and opening areas.
 */
#include "engine/calculate.hpp"

#include <algorithm>
#include <vector>

#include "parallel/batch.hpp"

namespace zorv::engine {
namespace {

// Queues a table's rows in slices: a row's result depends on its row and the
// settings alone, so the slices are worked out side by side. Results keep
// row order.
template <class Row, class Result, class Calc>
void add_rows(parallel::Batch& batch, const std::vector<Row>& rows, std::vector<Result>& results,
              Calc calc) {
    // A table of 150 rows becomes three tasks: rows 0 to 63, 64 to 127 and 128 to 149. An empty
    // table queues none.
    constexpr std::size_t slice_rows = 64;
    // Sized before any task is queued, so each task writes only to its own existing elements and
    // needs no lock. Resizing later could move the storage under the tasks.
    results.resize(rows.size());
    for (std::size_t first = 0; first < rows.size(); first += slice_rows) {
        const std::size_t end = std::min(rows.size(), first + slice_rows);
        // The tables are captured by reference and must outlive the batch's run; the calculation
        // and the bounds are copied because they end with this call or loop pass.
        batch.add([&rows, &results, calc, first, end] {
            for (std::size_t i = first; i < end; ++i)
                results[i] = calc(rows[i]);
        });
    }
}

}  // namespace

CalcResult calculate(const model::Project& project) {
    const model::Settings& settings = project.settings;
    CalcResult result;
    parallel::Batch rows;
    add_rows(rows, project.footings, result.footings,
             [&](const auto& row) { return calc_footing(settings, row); });
    add_rows(rows, project.tie_beams, result.tie_beams,
             [&](const auto& row) { return calc_tie_beam(settings, row); });
    add_rows(rows, project.columns, result.columns,
             [&](const auto& row) { return calc_column(settings, row); });
    add_rows(rows, project.walls, result.walls,
             [&](const auto& row) { return calc_wall(settings, row); });
    add_rows(rows, project.slabs, result.slabs,
             [&](const auto& row) { return calc_slab(settings, row); });
    add_rows(rows, project.beams, result.beams,
             [&](const auto& row) { return calc_beam(settings, row); });
    add_rows(rows, project.stairs, result.stairs,
             [&](const auto& row) { return calc_stair(settings, row); });
    add_rows(rows, project.misc, result.misc, [](const auto& row) { return calc_misc(row); });
    add_rows(rows, project.blockwork, result.blocks,
             [](const auto& row) { return calc_blockwork(row); });
    add_rows(rows, project.openings, result.openings,
             [&](const auto& row) { return calc_opening(settings, row); });
    // Everything below needs the finished rows, so no total may be moved above this call.
    rows.run();

    // The totals read the rows' results.
    result.buried = sum_buried_volumes(project, result);
    result.earthworks =
        calc_earthworks(settings, project.excavation, project.backfill, result.buried);

    BlockTotals blocks = calc_block_types(settings, project.blockwork, result.blocks,
                                          project.openings, result.openings);
    result.block_types = std::move(blocks.types);
    result.block_net_by_floor = std::move(blocks.net_by_floor);
    return result;
}

}  // namespace zorv::engine
