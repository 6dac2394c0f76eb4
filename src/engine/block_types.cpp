#include "engine/block_types.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/first_positions.hpp"

namespace zorv::engine {
namespace {

// Areas of blockwork and of openings summed by block type and by block type
// and floor, in row order. Block types or floors that share a name share
// their sums: each is kept under the first of its name.
class AreaTally {
  public:
    struct Sums {
        double blockwork = 0;
        double openings = 0;
    };

    explicit AreaTally(const model::Settings& settings)
        : settings_(settings), floor_positions_(settings.floors) {
        first_type_.reserve(settings.blocks.size());
        for (const auto& block : settings.blocks)
            first_type_.push_back(*type_index(block.name));
        first_floor_.reserve(settings.floors.size());
        for (const auto& floor : settings.floors)
            first_floor_.push_back(*floor_positions_.find(floor));
        by_type_.resize(settings.blocks.size());
        by_floor_.resize(settings.blocks.size() * settings.floors.size());
    }

    template <class Row, class Result>
    void add(const std::vector<Row>& rows, const std::vector<Result>& results, double Sums::*side) {
        const auto pairs = std::min(rows.size(), results.size());
        for (std::size_t i = 0; i < pairs; ++i) {
            const auto type = type_index(rows[i].block_type);
            if (!type) continue;
            by_type_[*type].*side += results[i].area;
            if (const auto floor = floor_positions_.find(rows[i].floor))
                by_floor_[*type * first_floor_.size() + *floor].*side += results[i].area;
        }
    }

    // The sums of the block type and floor at these positions of the settings.
    const Sums& of_type(std::size_t type) const { return by_type_[first_type_[type]]; }
    const Sums& of_type_on_floor(std::size_t type, std::size_t floor) const {
        return by_floor_[first_type_[type] * first_floor_.size() + first_floor_[floor]];
    }

  private:
    std::optional<std::size_t> type_index(std::string_view name) const {
        const model::BlockType* type = model::find_block_type(settings_, name);
        if (!type) return std::nullopt;
        return static_cast<std::size_t>(type - settings_.blocks.data());
    }

    const model::Settings& settings_;
    FirstPositions floor_positions_;
    std::vector<std::size_t> first_type_;   // by position: first position of its name
    std::vector<std::size_t> first_floor_;  // likewise
    std::vector<Sums> by_type_;
    std::vector<Sums> by_floor_;
};

BlockTypeResult calc_block_type(const model::Settings& settings, const model::BlockType& type,
                                double gross, double openings) {
    BlockTypeResult result;
    result.name = type.name;
    result.gross = gross;
    result.openings = openings;
    result.net = std::fmax(gross - openings, 0);
    // Blocks per m2 of wall, each with its share of joint.
    double per_m2 = 0;
    if (type.length != 0 && type.height != 0) {
        const double joint = type.joint_mm / 1000;
        per_m2 = 1 / ((type.height + joint) * (type.length + joint));
    }
    result.pieces = per_m2 * result.net;
    result.volume = type.thickness * result.net;
    const bool white = type.family == white_family;
    result.unit = white ? unit_m3 : unit_piece;
    result.qty = white ? result.volume : result.pieces;
    result.qty_waste = (1 + settings.wst_b) * result.qty;
    // Materials are for the quantity with waste.
    const double with_waste = 1 + settings.wst_b;
    if (type.family == black_family) {
        result.cement = result.pieces * with_waste / 1000 * type.cement_bags_per_1000;
        result.sand = result.pieces * with_waste / 1000 * type.sand_m3_per_1000;
    }
    if (white) result.adhesive = result.volume * with_waste * type.adhesive_bags_per_m3;
    return result;
}

}  // namespace

BlockTotals calc_block_types(const model::Settings& settings,
                             const std::vector<model::Blockwork>& blockwork,
                             const std::vector<BlockworkResult>& blockwork_results,
                             const std::vector<model::Opening>& openings,
                             const std::vector<OpeningResult>& opening_results) {
    AreaTally tally(settings);
    tally.add(blockwork, blockwork_results, &AreaTally::Sums::blockwork);
    tally.add(openings, opening_results, &AreaTally::Sums::openings);

    BlockTotals totals;
    totals.types.reserve(settings.blocks.size());
    totals.net_by_floor.reserve(settings.blocks.size());
    for (std::size_t t = 0; t < settings.blocks.size(); ++t) {
        const auto& sums = tally.of_type(t);
        totals.types.push_back(
            calc_block_type(settings, settings.blocks[t], sums.blockwork, sums.openings));
        // Clamped floor by floor, so the floors need not add up to the net.
        auto& floors = totals.net_by_floor.emplace_back();
        floors.reserve(settings.floors.size());
        for (std::size_t f = 0; f < settings.floors.size(); ++f) {
            const auto& cell = tally.of_type_on_floor(t, f);
            floors.push_back(std::fmax(cell.blockwork - cell.openings, 0));
        }
    }
    return totals;
}

}  // namespace zorv::engine
