#pragma once
#include "model/project.hpp"

namespace zorv::testing {

// A small priced take-off: one reinforced and one plain miscellaneous row, a
// blockwork row, every party field but one, and a few unit prices (one of
// them 0).
model::Project priced_project();

// The priced project with a bar table of three diameters, one of them 6.5.
model::Project three_bar_project();

// Miscellaneous rows so large that their quantities overflow to infinity,
// and a NUL inside the client's name.
model::Project overflowing_project();

}  // namespace zorv::testing
