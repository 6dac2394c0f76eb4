#pragma once
#include "engine/calc_result.hpp"
#include "model/project.hpp"

namespace zorv::engine {

// The quantities of every element row, the buried volumes, the earthworks
// and the block materials of a project; the bill is built on them in src/boq.
// Incomplete rows are no error: they carry a status text and zero quantities
// where a missing value is needed.
CalcResult calculate(const model::Project& project);

}  // namespace zorv::engine
