#pragma once
// Units of the bill's items and priced lines, as the bill shows them.
#include <string_view>

#include "engine/block_types.hpp"

namespace zorv::boq::unit {

inline constexpr std::string_view m3 = engine::unit_m3;
inline constexpr std::string_view piece = engine::unit_piece;
inline constexpr std::string_view tonne = "طن";
inline constexpr std::string_view truckload = "درب";
inline constexpr std::string_view bag = "كيس";

}  // namespace zorv::boq::unit
