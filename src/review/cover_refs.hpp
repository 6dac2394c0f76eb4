#pragma once
#include <string>
#include <vector>

#include "model/project.hpp"
#include "review/findings.hpp"

namespace zorv::review {

// One concrete cover of the settings against the code minimum (mm).
struct CoverRef {
    std::string field;
    std::string label;
    double value = 0;
    double min = 0;
    std::string unit;
    std::string code_ref;
    std::string why;
    bool operator==(const CoverRef&) const = default;
};

// The seven covers: footings, tie beams, walls, columns, beams, slabs, stairs.
// Tie beams and walls need more cover where one of their bars exceeds 16 mm.
std::vector<CoverRef> cover_refs(const model::Project& project);

// set.cover: a finding for each cover below its minimum, in table order.
void review_covers(const std::vector<CoverRef>& refs, FindingList& findings);

}  // namespace zorv::review
