#pragma once
#include <vector>

#include "model/elements.hpp"
#include "model/settings.hpp"
#include "review/findings.hpp"

namespace zorv::review {

// Stirrup spacing and minimum tension steel of the beams and tie beams; fy
// is the yield strength of the bars (MPa).
void review_beams(const std::vector<model::Beam>& beams, const model::Settings& settings, double fy,
                  FindingList& findings);
void review_tie_beams(const std::vector<model::TieBeam>& tie_beams, const model::Settings& settings,
                      double fy, FindingList& findings);

}  // namespace zorv::review
