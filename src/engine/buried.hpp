#pragma once
#include "model/project.hpp"

namespace zorv::engine {

// Concrete below ground that the backfill may deduct, m3.
struct BuriedVolumes {
    double blinding = 0;
    double footings = 0;
    double tie_beams = 0;
    double necks = 0;
    double basement_walls = 0;
    double raft = 0;
    double sog = 0;
    double misc_plain = 0;
};

struct CalcResult;

// From the element results of the calculation so far. Rows that select by a
// text (floor, location, kind, category) are paired with their results by
// position and match that text byte for byte.
BuriedVolumes sum_buried_volumes(const model::Project& project, const CalcResult& results);

}  // namespace zorv::engine
