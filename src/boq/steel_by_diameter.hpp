#pragma once
// Reinforcement of eleven element groups split by the diameters of the bar
// table, in tonnes.
#include <cstddef>
#include <vector>

#include "boq/summary_result.hpp"
#include "engine/calc_result.hpp"
#include "model/project.hpp"

namespace zorv::boq {

// The eleven rows: footings, tie beams, necks, columns, walls, raft, other
// slabs, beams, stairs, lintels, miscellaneous. Each bar group of a row lands
// under every bar-table entry equal to its diameter; a group without one, or
// with one the table lacks, lands nowhere. Miscellaneous steel has no
// diameter and is all `unassigned`.
std::vector<SteelByElement> steel_by_element(const model::Project& project,
                                             const engine::CalcResult& calc);

// Entry k: the sum of `by_dia`[k] over the rows, in row order.
std::vector<double> sum_columns(const std::vector<SteelByElement>& rows, std::size_t diameters);

}  // namespace zorv::boq
