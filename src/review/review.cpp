/*
 * Runs the groups of rules over a project one after another, all reporting into one FindingList,
 * and packs the result into a Review. The level totals are counted from the finished findings, so
 * they agree with the list by construction. The yield strength is a constant of this code, not an
 * input of the project; it is reported in the Review and passed on to the two beam checks.
 */
#include "review/review.hpp"

#include <algorithm>

#include "review/beam_rules.hpp"
#include "review/column_rules.hpp"
#include "review/plate_rules.hpp"
#include "review/wall_rules.hpp"

namespace zorv::review {
namespace {

// Grade 60 bars.
constexpr double bar_yield_strength = 420;

std::size_t count_level(const std::vector<Finding>& findings, FindingLevel level) {
    // Compares the level member of each finding through the projection, so the list needs no
    // sorting. The cast is there because the count comes back as a signed type.
    return static_cast<std::size_t>(std::ranges::count(findings, level, &Finding::level));
}

}  // namespace

std::vector<Finding> review_project(const model::Project& project, double fy) {
    FindingList findings;
    // The order of these calls is the order of the findings promised in the header, so moving one
    // changes the output even though the checks do not depend on each other.
    review_covers(cover_refs(project), findings);
    review_slabs(project.slabs, findings);
    review_footings(project.footings, findings);
    review_stairs(project.stairs, findings);
    review_walls(project.walls, findings);
    review_columns(project.columns, findings);
    // Beams and tie beams are the groups that also need the settings and the yield strength; the
    // ones above work from their rows alone.
    review_beams(project.beams, project.settings, fy, findings);
    review_tie_beams(project.tie_beams, project.settings, fy, findings);
    return findings.take();
}

Review review(const model::Project& project) {
    Review result;
    result.code = "ACI 318-19";
    result.fy = bar_yield_strength;
    // Takes the strength from the result, so fy has to be set first and the reported value is the
    // one the checks used.
    result.findings = review_project(project, result.fy);
    // The three counts need the findings in place; taken earlier they would all be 0.
    result.errors = count_level(result.findings, FindingLevel::error);
    result.warnings = count_level(result.findings, FindingLevel::warn);
    result.info = count_level(result.findings, FindingLevel::info);
    // Worked out again here, because review_project uses its own cover references for the checks
    // and returns only the findings.
    result.refs = cover_refs(project);
    return result;
}

}  // namespace zorv::review
