#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/blockwork.hpp"
#include "engine/openings.hpp"
#include "model/elements.hpp"
#include "model/settings.hpp"

namespace zorv::engine {

// The blocks and mortar of one block type over the whole project.
struct BlockTypeResult {
    std::string name;
    std::string_view unit;  // "م3" for white blocks, else "حبة"
    double gross = 0;       // m2 of blockwork
    double openings = 0;    // m2 of openings in it
    double net = 0;         // m2
    double pieces = 0;
    double volume = 0;  // m3
    double qty = 0;     // in `unit`
    double qty_waste = 0;
    double cement = 0;    // bags
    double sand = 0;      // m3
    double adhesive = 0;  // bags
};

// Black blocks are laid in cement-sand mortar and counted in pieces; white
// blocks are laid with adhesive and counted in m3.
inline constexpr std::string_view black_family = "أسود";
inline constexpr std::string_view white_family = "أبيض";
inline constexpr std::string_view unit_m3 = "م3";
inline constexpr std::string_view unit_piece = "حبة";

// The block-type rows and the net block area of every type on every floor
// (outer list by block type, inner by floor, in the settings' order).
struct BlockTotals {
    std::vector<BlockTypeResult> types;
    std::vector<std::vector<double>> net_by_floor;
};

// A blockwork or opening row belongs to the block type it names exactly
// (and, by floor, to the floor it names exactly); rows and results are
// paired by position.
BlockTotals calc_block_types(const model::Settings& settings,
                             const std::vector<model::Blockwork>& blockwork,
                             const std::vector<BlockworkResult>& blockwork_results,
                             const std::vector<model::Opening>& openings,
                             const std::vector<OpeningResult>& opening_results);

}  // namespace zorv::engine
