/*
 * Keeps the identifier, level and clause of each rule in one constant, which a check passes to
 * add_finding together with the row and the message, as review_walls does. The level set here ends
 * up in the totals of the Review: turning a warn into an info moves its findings from one count to
 * the other. Being inline constexpr, the constants can be included from several sources without
 * clashing.
 */
#pragma once
#include "review/findings.hpp"

// The review rules with the level and the ACI 318-19 clause of their findings.
namespace zorv::review::rules {

inline constexpr Rule set_cover{"set.cover", FindingLevel::warn, "ACI 318-19 جدول 20.5.1.3.1"};
// One rule stands for several kinds of plate, hence the three clauses: one-way slabs, two-way
// slabs, and shrinkage and temperature steel.
inline constexpr Rule plate_as_min{"plate.as_min", FindingLevel::warn,
                                   "ACI 318-19 بند 7.6.1.1 / 8.6.1.1 / 24.4.3.2"};
inline constexpr Rule plate_spacing{"plate.spacing", FindingLevel::warn,
                                    "ACI 318-19 بند 7.7.2.3 / 24.4.3.3"};
inline constexpr Rule wall_rho_min{"wall.rho_min", FindingLevel::warn, "ACI 318-19 جدول 11.6.1"};
inline constexpr Rule wall_spacing{"wall.spacing", FindingLevel::warn, "ACI 318-19 بند 11.7.2.1"};
// The lower and upper limits share a clause but are separate rules, so that each can have its own
// level.
inline constexpr Rule col_rho_min{"col.rho_min", FindingLevel::warn, "ACI 318-19 بند 10.6.1.1"};
// The one rule of this list at error level.
inline constexpr Rule col_rho_max{"col.rho_max", FindingLevel::error, "ACI 318-19 بند 10.6.1.1"};
// Cites the commentary (R) instead of a clause of the code itself, and so only informs.
inline constexpr Rule col_rho_practical{"col.rho_practical", FindingLevel::info,
                                        "ACI 318-19 الشرح R10.6.1.1"};
inline constexpr Rule col_bars_min{"col.bars_min", FindingLevel::warn, "ACI 318-19 بند 10.7.3.1"};
inline constexpr Rule col_tie_spacing{"col.tie_spacing", FindingLevel::warn,
                                      "ACI 318-19 بند 25.7.2.1"};
inline constexpr Rule col_tie_dia{"col.tie_dia", FindingLevel::info, "ACI 318-19 بند 25.7.2.2"};
inline constexpr Rule beam_stirrup_spacing{"beam.stirrup_spacing", FindingLevel::warn,
                                           "ACI 318-19 بند 9.7.6.2.2"};
inline constexpr Rule beam_as_min{"beam.as_min", FindingLevel::warn, "ACI 318-19 بند 9.6.1.2"};

}  // namespace zorv::review::rules
