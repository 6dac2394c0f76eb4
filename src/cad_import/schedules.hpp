#pragma once
// Schedule tables into the plan: columns and footings fill the drawing's
// rows of their mark, beam schedules add beams.
#include <string>
#include <string_view>
#include <vector>

#include "cad_import/records.hpp"
#include "model/project.hpp"

namespace zorv::cad_import {

// Reads every table with its mapping; changes the plan, returns the cell
// issues (an element the schedules do not describe at table no_table, row 0).
std::vector<CellIssue> interpret_tables(const model::Project& project, const Profile& profile,
                                        ImportPlan& plan, const std::vector<RawTable>& tables,
                                        const std::vector<TableMapping>& maps);

// The groups of a main-bars text: cut at "+", "&", "،" and ",".
std::vector<std::string> split_bar_groups(std::string_view text);

}  // namespace zorv::cad_import
