#pragma once
#include "cad_import/records.hpp"
#include "model/project.hpp"

namespace zorv::cad_import {

// One import: both CSV texts read, the edits applied to the tables, one
// mapping per table, the schedules interpreted into the plan, cross-checks,
// the change preview and the counts. Never fails: every problem is an entry
// of the result, and a file that cannot be read at all sets `fatal`.
ImportRun run_import(const model::Project& project, const ImportInput& input);

}  // namespace zorv::cad_import
