#include "cad_import/apply_plan.hpp"

#include <algorithm>
#include <set>
#include <utility>

#include "cad_import/drawing_rows.hpp"

namespace zorv::cad_import {
namespace {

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

void apply_plan(model::Project& project, const ImportPlan& plan) {
    const auto list = cad_source_tags(plan.floors);
    const std::set<std::string, std::less<>> tags(list.begin(), list.end());
    const auto tagged = [&](const auto& row) { return tags.contains(row.src); };
    replace_rows(project.blockwork, plan.blockwork, tagged);
    replace_rows(project.openings, plan.openings, tagged);
    replace_rows(project.slabs, plan.slabs, tagged);
    replace_rows(project.columns, plan.columns, tagged);
    replace_rows(project.footings, plan.footings, tagged);
    std::set<std::pair<std::string, std::string>> beams;
    for (const auto& beam : plan.beams)
        beams.emplace(beam.src, beam.mark);
    replace_rows(project.beams, plan.beams, [&](const model::Beam& beam) {
        return tagged(beam) || beams.contains({beam.src, beam.mark});
    });
}

}  // namespace zorv::cad_import
