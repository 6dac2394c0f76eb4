#pragma once
#include <optional>

#include "model/bar_sets.hpp"
#include "model/elements.hpp"

namespace zorv::review {

// Section properties of the bar sets, in mm and mm2.

inline constexpr double quarter_pi = 0.7853981633974483;

// Given and greater than zero.
bool is_positive(const std::optional<double>& value);

// Some bar of the row (stirrups aside) is thicker than 16 mm: such bars need
// more cover against the soil and more wall steel.
bool has_large_bar(const model::TieBeam& row);
bool has_large_bar(const model::ConcreteWall& row);

// n · d² · π/4, or 0 unless n and d are both positive.
double bar_area(const model::Bars& bars);
double bar_area(const model::ExtraBars& bars);

// Diameter and spacing both positive.
bool is_complete(const model::Mesh& mesh);
// d² · π/4 · 1000 / s per metre width, or 0 for an incomplete mesh.
double area_per_metre(const model::Mesh& mesh);

}  // namespace zorv::review
