#pragma once
#include <string>
#include <vector>

#include "cad_import/records.hpp"
#include "model/project.hpp"

namespace zorv::cad_import {

// The source tag of each floor, in order.
std::vector<std::string> cad_source_tags(const std::vector<std::string>& floors);

// Takes out the rows an earlier import made for the plan's floors (beams also
// by source and mark of a plan beam) and appends the plan's rows after the
// rows that stay.
void apply_plan(model::Project& project, const ImportPlan& plan);

}  // namespace zorv::cad_import
