#pragma once
#include "engine/calc_result.hpp"
#include "model/project.hpp"

namespace zorv::engine {

// The quantities of every element row, the buried volumes, the earthworks,
// the block materials, the bill of quantities and the priced bill of a
// project. Incomplete rows are no error: they carry a status text and zero
// quantities where a missing value is needed.
CalcResult calculate(const model::Project& project);

}  // namespace zorv::engine
