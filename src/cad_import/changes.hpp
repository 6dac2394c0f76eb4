#pragma once
// The preview of an import: per table and floor, the rows replaced, added
// and kept, and one measure before and after.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cad_import/records.hpp"
#include "model/project.hpp"

namespace zorv::cad_import {

struct SheetMeasure {
    std::string_view sheet;
    std::string_view measure;
    std::string_view unit;
    std::vector<std::pair<std::string_view, double>> rows;  // source tag (in the project), value
};

// The five measures of one floor: walls, openings, slabs, columns, beams.
std::vector<SheetMeasure> summarize_plan(const model::Project& project, std::string_view floor);

std::vector<ImportChange> build_changes(const model::Project& project, const ImportPlan& plan);

}  // namespace zorv::cad_import
