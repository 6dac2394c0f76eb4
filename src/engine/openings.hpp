#pragma once
#include <string_view>

#include "model/elements.hpp"
#include "model/settings.hpp"

namespace zorv::engine {

// A row of door or window openings and the lintels over them.
struct OpeningResult {
    double area = 0;        // m2, all openings of the row
    double lintel_len = 0;  // m, one lintel
    double concrete = 0;    // m3, all lintels of the row
    double long_steel = 0;  // kg
    double stirrups = 0;    // kg
    std::string_view check;
};

OpeningResult calc_opening(const model::Settings& settings, const model::Opening& row);

}  // namespace zorv::engine
