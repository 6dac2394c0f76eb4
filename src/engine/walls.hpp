#pragma once
#include <string_view>

#include "model/elements.hpp"
#include "model/settings.hpp"

namespace zorv::engine {

// One concrete-wall row: concrete in m3 (less openings), weights in kg.
struct WallResult {
    double concrete = 0;
    double vertical = 0;
    double horizontal = 0;
    double steel = 0;
    double ratio = 0;
    std::string_view check;
};

WallResult calc_wall(const model::Settings& settings, const model::ConcreteWall& row);

}  // namespace zorv::engine
