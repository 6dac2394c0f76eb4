#pragma once
#include <string_view>

#include "model/elements.hpp"
#include "model/settings.hpp"

namespace zorv::engine {

// One stair row (a flight or a landing): lengths in m, concrete in m3,
// weights in kg.
struct StairResult {
    double slope_len = 0;
    double concrete = 0;  // waist slab and steps
    double main = 0;
    double dist = 0;
    double top = 0;
    double steel = 0;
    double ratio = 0;
    std::string_view check;
};

StairResult calc_stair(const model::Settings& settings, const model::Stair& row);

}  // namespace zorv::engine
