#pragma once
#include <string_view>

#include "model/elements.hpp"

namespace zorv::engine {

struct BlockworkResult {
    double area = 0;  // gross wall area, m2
    std::string_view check;
};

BlockworkResult calc_blockwork(const model::Blockwork& row);

}  // namespace zorv::engine
