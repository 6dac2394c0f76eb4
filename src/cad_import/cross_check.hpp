#pragma once
#include <vector>

#include "cad_import/records.hpp"
#include "model/project.hpp"

namespace zorv::cad_import {

// Totals of the plan against each other and the project's floor data: slab
// areas, external walls against the slab perimeter, openings without walls,
// footings against columns. Warnings only.
std::vector<ImportIssue> cross_check(const model::Project& project, const ImportPlan& plan);

}  // namespace zorv::cad_import
