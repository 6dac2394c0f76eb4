/*
 * Merges an import plan into a project so that importing a floor again replaces its earlier rows
 * instead of doubling them. PlanRemovals first gathers the keys of the rows to go; then each of
 * six row lists is filtered and gets the plan's rows at its end.
 */
#include "cad_import/apply_plan.hpp"

#include <algorithm>
#include <utility>

#include "cad_import/drawing_rows.hpp"

namespace zorv::cad_import {
namespace {

// Must erase before it appends: the plan's own beams match the removal test and would be taken out
// again.
template <class Row, class Removed>
void replace_rows(std::vector<Row>& rows, const std::vector<Row>& added, Removed removed) {
    std::erase_if(rows, removed);
    rows.insert(rows.end(), added.begin(), added.end());
}

}  // namespace

std::vector<std::string> cad_source_tags(const std::vector<std::string>& floors) {
    std::vector<std::string> tags;
    tags.reserve(floors.size());
    for (const auto& floor : floors)
        tags.push_back(cad_source_tag(floor));
    return tags;
}

PlanRemovals::PlanRemovals(const ImportPlan& plan) {
    for (auto& tag : cad_source_tags(plan.floors))
        tags_.insert(std::move(tag));
    for (const auto& beam : plan.beams)
        beams_.emplace(beam.src, beam.mark);
}

// The second test catches a beam whose source tag is not among the tags of plan.floors.
bool PlanRemovals::removes(const model::Beam& beam) const {
    return tags_.contains(beam.src) || beams_.contains(std::pair(beam.src, beam.mark));
}

void apply_plan(model::Project& project, const ImportPlan& plan) {
    const PlanRemovals removals(plan);
    const auto removed = [&](const auto& row) { return removals.removes(row); };
    replace_rows(project.blockwork, plan.blockwork, removed);
    replace_rows(project.openings, plan.openings, removed);
    replace_rows(project.slabs, plan.slabs, removed);
    replace_rows(project.columns, plan.columns, removed);
    replace_rows(project.footings, plan.footings, removed);
    replace_rows(project.beams, plan.beams, removed);
}

}  // namespace zorv::cad_import
