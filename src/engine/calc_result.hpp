#pragma once
#include <vector>

#include "engine/beams.hpp"
#include "engine/block_types.hpp"
#include "engine/blockwork.hpp"
#include "engine/buried.hpp"
#include "engine/columns.hpp"
#include "engine/earthworks.hpp"
#include "engine/footings.hpp"
#include "engine/misc_concrete.hpp"
#include "engine/openings.hpp"
#include "engine/slabs.hpp"
#include "engine/stairs.hpp"
#include "engine/tie_beams.hpp"
#include "engine/walls.hpp"

namespace zorv::engine {

// Everything `calculate` gives for one project. Each element list has one
// result per row of its project table, in row order. The bill of quantities
// and the priced bill are built from it in src/boq.
struct CalcResult {
    EarthworksResult earthworks;
    BuriedVolumes buried;
    std::vector<FootingResult> footings;
    std::vector<TieBeamResult> tie_beams;
    std::vector<ColumnResult> columns;
    std::vector<WallResult> walls;
    std::vector<SlabResult> slabs;
    std::vector<BeamOutput> beams;
    std::vector<StairResult> stairs;
    std::vector<MiscResult> misc;
    std::vector<BlockworkResult> blocks;
    std::vector<OpeningResult> openings;
    std::vector<BlockTypeResult> block_types;
    // Net block area (m2) by block type (outer) and floor (inner).
    std::vector<std::vector<double>> block_net_by_floor;
};

}  // namespace zorv::engine
