#pragma once
#include <vector>

#include "model/elements.hpp"
#include "review/findings.hpp"

namespace zorv::review {

// Minimum steel ratio and maximum bar spacing of the concrete walls, each
// direction on its own.
void review_walls(const std::vector<model::ConcreteWall>& walls, FindingList& findings);

}  // namespace zorv::review
