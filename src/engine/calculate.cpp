#include "engine/calculate.hpp"

#include <utility>
#include <vector>

namespace zorv::engine {
namespace {

// One result per row, in row order.
template <class Row, class Calc>
auto map_rows(const std::vector<Row>& rows, Calc calc) {
    std::vector<decltype(calc(std::declval<const Row&>()))> results;
    results.reserve(rows.size());
    for (const auto& row : rows)
        results.push_back(calc(row));
    return results;
}

}  // namespace

CalcResult calculate(const model::Project& project) {
    const model::Settings& settings = project.settings;
    CalcResult result;
    // Each step reads only the project and the steps before it.
    result.footings =
        map_rows(project.footings, [&](const auto& row) { return calc_footing(settings, row); });
    result.tie_beams =
        map_rows(project.tie_beams, [&](const auto& row) { return calc_tie_beam(settings, row); });
    result.columns =
        map_rows(project.columns, [&](const auto& row) { return calc_column(settings, row); });
    result.walls =
        map_rows(project.walls, [&](const auto& row) { return calc_wall(settings, row); });
    result.slabs =
        map_rows(project.slabs, [&](const auto& row) { return calc_slab(settings, row); });
    result.beams =
        map_rows(project.beams, [&](const auto& row) { return calc_beam(settings, row); });
    result.stairs =
        map_rows(project.stairs, [&](const auto& row) { return calc_stair(settings, row); });
    result.misc = map_rows(project.misc, [](const auto& row) { return calc_misc(row); });
    result.blocks =
        map_rows(project.blockwork, [](const auto& row) { return calc_blockwork(row); });
    result.openings =
        map_rows(project.openings, [&](const auto& row) { return calc_opening(settings, row); });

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
