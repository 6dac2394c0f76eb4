#pragma once
#include <string_view>

#include "model/elements.hpp"
#include "model/settings.hpp"

namespace zorv::engine {

// One slab row: concrete in m3 (less openings), weights in kg.
struct SlabResult {
    double concrete = 0;
    double bot_x = 0;  // bottom bars running in x
    double bot_y = 0;
    double top_x = 0;
    double top_y = 0;
    double extra = 0;
    double steel = 0;
    double ratio = 0;
    std::string_view check;
};

SlabResult calc_slab(const model::Settings& settings, const model::Slab& row);

}  // namespace zorv::engine
