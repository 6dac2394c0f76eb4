#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "model/project.hpp"
#include "review/cover_refs.hpp"
#include "review/findings.hpp"

namespace zorv::review {

// The inputs of a project checked against ACI 318-19.
struct Review {
    std::string code;
    double fy = 0;  // MPa
    std::vector<Finding> findings;
    std::vector<CoverRef> refs;
    std::size_t errors = 0;
    std::size_t warnings = 0;
    std::size_t info = 0;
    bool operator==(const Review&) const = default;
};

// Reviews the input rows and settings; never fails, faults are findings.
Review review(const model::Project& project);

// The findings in their fixed order: covers, slabs, footings, stairs, walls,
// columns with their grouped tie finding, beams, tie beams.
std::vector<Finding> review_project(const model::Project& project, double fy);

}  // namespace zorv::review
