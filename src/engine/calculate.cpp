#include "engine/calculate.hpp"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "parallel/for_each_index.hpp"

namespace zorv::engine {
namespace {

// Every table's rows, worked out in slices side by side: a row's result
// depends on its row and the settings alone. Results keep row order.
class RowJobs {
public:
    template <class Row, class Result, class Calc>
    void add(const std::vector<Row>& rows, std::vector<Result>& results, Calc calc) {
        results.resize(rows.size());
        for (std::size_t first = 0; first < rows.size(); first += slice_rows) {
            const std::size_t end = std::min(rows.size(), first + slice_rows);
            jobs_.emplace_back([&rows, &results, calc, first, end] {
                for (std::size_t i = first; i < end; ++i) results[i] = calc(rows[i]);
            });
        }
    }

    void run() const {
        parallel::for_each_index(jobs_.size(), [&](std::size_t i) { jobs_[i](); });
    }

private:
    static constexpr std::size_t slice_rows = 64;
    std::vector<std::function<void()>> jobs_;
};

}  // namespace

CalcResult calculate(const model::Project& project) {
    const model::Settings& settings = project.settings;
    CalcResult result;
    RowJobs rows;
    rows.add(project.footings, result.footings,
             [&](const auto& row) { return calc_footing(settings, row); });
    rows.add(project.tie_beams, result.tie_beams,
             [&](const auto& row) { return calc_tie_beam(settings, row); });
    rows.add(project.columns, result.columns,
             [&](const auto& row) { return calc_column(settings, row); });
    rows.add(project.walls, result.walls, [&](const auto& row) { return calc_wall(settings, row); });
    rows.add(project.slabs, result.slabs, [&](const auto& row) { return calc_slab(settings, row); });
    rows.add(project.beams, result.beams, [&](const auto& row) { return calc_beam(settings, row); });
    rows.add(project.stairs, result.stairs,
             [&](const auto& row) { return calc_stair(settings, row); });
    rows.add(project.misc, result.misc, [](const auto& row) { return calc_misc(row); });
    rows.add(project.blockwork, result.blocks, [](const auto& row) { return calc_blockwork(row); });
    rows.add(project.openings, result.openings,
             [&](const auto& row) { return calc_opening(settings, row); });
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
