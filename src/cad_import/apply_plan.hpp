#pragma once
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cad_import/records.hpp"
#include "model/project.hpp"

namespace zorv::cad_import {

// The source tag of each floor, in order.
std::vector<std::string> cad_source_tags(const std::vector<std::string>& floors);

// Which rows of the project applying a plan takes out: those tagged with one
// of the plan's floors, and beams also by the source and mark of a plan beam.
class PlanRemovals {
  public:
    explicit PlanRemovals(const ImportPlan& plan);
    template <class Row>
    bool removes(const Row& row) const {
        return tags_.contains(row.src);
    }
    bool removes(const model::Beam& beam) const;

  private:
    std::set<std::string, std::less<>> tags_;
    std::set<std::pair<std::string, std::string>, std::less<>> beams_;
};

// Takes out the rows an earlier import made for the plan's floors (beams also
// by source and mark of a plan beam) and appends the plan's rows after the
// rows that stay.
void apply_plan(model::Project& project, const ImportPlan& plan);

}  // namespace zorv::cad_import
