#pragma once
#include <string_view>

#include "model/elements.hpp"

namespace zorv::engine {

// One miscellaneous concrete row: `qty` in m3 when all three dimensions are
// given, else the product of those given; `steel` in kg from the estimated
// ratio.
struct MiscResult {
    double qty = 0;
    double steel = 0;
    std::string_view check;
};

MiscResult calc_misc(const model::MiscConcrete& row);

}  // namespace zorv::engine
