#pragma once
#include <string_view>

#include "model/elements.hpp"
#include "model/settings.hpp"

namespace zorv::engine {

// One tie-beam row: volumes in m3, weights in kg, stirrup length in m.
struct TieBeamResult {
    double concrete = 0;
    double blinding = 0;
    double top = 0;
    double bot = 0;
    double extra_top = 0;
    double extra_bot = 0;
    double side = 0;
    double stirrup_count = 0;  // in one beam
    double stirrup_len = 0;    // one stirrup
    double stirrups = 0;       // all stirrups of the row
    double steel = 0;
    double ratio = 0;
    std::string_view check;
};

TieBeamResult calc_tie_beam(const model::Settings& settings, const model::TieBeam& row);

}  // namespace zorv::engine
