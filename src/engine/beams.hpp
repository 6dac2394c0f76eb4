#pragma once
#include <array>
#include <string>
#include <vector>

#include "model/elements.hpp"
#include "model/settings.hpp"

namespace zorv::engine {

// The result of a beam or of one of its parts. Lengths in m, concrete in m3,
// weights in kg. The bar sets are in the order top1, top2, bot1, bot2 (and
// side for the continuous bars).
struct BeamResult {
    std::string floor;
    double length = 0;
    double concrete = 0;
    std::array<double, 4> extra_len{};
    std::array<double, 5> continuous{};  // always zero in a part
    std::array<double, 4> extra{};
    double stirrup_dia = 0;   // mm
    double stirrup_dist = 0;  // length the stirrups are laid over
    double stirrup_count = 0;
    double stirrup_len = 0;  // one stirrup
    double stirrups = 0;
    double steel = 0;
    double ratio = 0;  // of the beam with all its parts; zero in a part
    std::string check;
};

struct BeamOutput {
    BeamResult beam;
    std::vector<BeamResult> parts;  // one per part, in order
};

// A simple beam is measured by its own length; a continuous beam by its
// parts (supports, spans, cantilevers), which carry its concrete and
// stirrups while the beam keeps the bars that run through.
BeamOutput calc_beam(const model::Settings& settings, const model::Beam& beam);

}  // namespace zorv::engine
