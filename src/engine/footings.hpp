#pragma once
#include <string_view>

#include "model/elements.hpp"
#include "model/settings.hpp"

namespace zorv::engine {

// One footing row: volumes in m3, mesh weights in kg.
struct FootingResult {
    double concrete = 0;
    double blinding = 0;
    double bot_l = 0;  // bottom bars along the length
    double bot_b = 0;  // bottom bars along the width
    double top_l = 0;
    double top_b = 0;
    double steel = 0;
    double ratio = 0;
    std::string_view check;
};

FootingResult calc_footing(const model::Settings& settings, const model::Footing& row);

}  // namespace zorv::engine
