#pragma once
#include <cstddef>

#include "model/project.hpp"

namespace zorv::bench {

// A large, varied project for measurements: every element table filled
// (`rows` element rows in all, beams with supports, spans and cantilevers),
// Arabic texts, missing values here and there, and prices. The same `rows`
// always gives the same project.
model::Project synthetic_project(std::size_t rows = 5500);

}  // namespace zorv::bench
