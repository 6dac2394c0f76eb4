#pragma once
#include <vector>

#include "model/elements.hpp"
#include "review/findings.hpp"

namespace zorv::review {

// Steel ratio, bar count and tie spacing of each column, then one finding
// that gathers every column whose ties are thinner than the code asks.
void review_columns(const std::vector<model::Column>& columns, FindingList& findings);

}  // namespace zorv::review
