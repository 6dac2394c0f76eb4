#pragma once
#include "boq/summary_result.hpp"
#include "engine/calc_result.hpp"
#include "model/project.hpp"

namespace zorv::boq {

// The bill of quantities of a calculation with its tables by grade,
// diameter and floor. The items and their totals come first, group by
// group; the tables read the finished items.
SummaryResult build_summary(const model::Project& project, const engine::CalcResult& calc);

}  // namespace zorv::boq
