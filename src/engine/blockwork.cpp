/*
 * Measures the gross wall area of a blockwork row; without a length or height the area is zero,
 * while a missing floor or type changes only the status.
 */
#include "engine/blockwork.hpp"

#include "engine/rules.hpp"
#include "engine/status.hpp"

namespace zorv::engine {

BlockworkResult calc_blockwork(const model::Blockwork& row) {
    if (!row.length || !row.height) return {0, status::dimensions_missing};
    return {*row.length * count_or_one(row.count) * *row.height,
            row.floor.empty() || row.block_type.empty() ? status::choose_floor_and_type
                                                        : status::complete};
}

}  // namespace zorv::engine
