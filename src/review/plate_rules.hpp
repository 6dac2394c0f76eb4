#pragma once
#include <vector>

#include "model/elements.hpp"
#include "review/findings.hpp"

namespace zorv::review {

// Minimum steel and maximum bar spacing of the two-way plates: suspended
// slabs and rafts, footings and stairs.
void review_slabs(const std::vector<model::Slab>& slabs, FindingList& findings);
void review_footings(const std::vector<model::Footing>& footings, FindingList& findings);
void review_stairs(const std::vector<model::Stair>& stairs, FindingList& findings);

}  // namespace zorv::review
