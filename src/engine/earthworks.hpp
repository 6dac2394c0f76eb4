#pragma once
#include <string_view>
#include <vector>

#include "engine/buried.hpp"
#include "model/elements.hpp"
#include "model/settings.hpp"

namespace zorv::engine {

struct ExcavationResult {
    double qty = 0;  // m3
    std::string_view check;
};

// Volumes in m3, `trucks` in truckloads.
struct EarthworksResult {
    std::vector<ExcavationResult> rows;
    double total = 0;
    double excavation = 0;  // every kind but soil replacement
    double manual = 0;      // sum of the manual adjustments
    double deducted = 0;    // buried volumes and adjustments taken off the backfill
    double backfill = 0;
    double trucks = 0;       // loads to haul the bulked backfill
    double replacement = 0;  // soil replacement
};

ExcavationResult calc_excavation(const model::Excavation& row);

EarthworksResult calc_earthworks(const model::Settings& settings,
                                 const std::vector<model::Excavation>& rows,
                                 const model::Backfill& backfill, const BuriedVolumes& buried);

}  // namespace zorv::engine
