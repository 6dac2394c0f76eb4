#pragma once
// The drawing's records to rows of the project's element tables.
#include <vector>

#include "cad_import/csv.hpp"
#include "cad_import/records.hpp"
#include "model/project.hpp"

namespace zorv::cad_import {

// A new plan: floors, blockwork, openings, slabs, columns, footings, beam
// counts, slab perimeters and issues. Never fails: a row that cannot be used
// is dropped with its issue.
ImportPlan map_quantities(const model::Project& project, const std::vector<QuantityRow>& rows,
                          const Profile& profile);

// "cad:" followed by the floor: the source tag of the rows an import makes.
std::string cad_source_tag(std::string_view floor);

}  // namespace zorv::cad_import
