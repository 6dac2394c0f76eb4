#pragma once
#include <string_view>

#include "model/settings.hpp"

namespace zorv::review {

// f'c in MPa of K300, taken whenever a grade is missing or unreadable.
inline constexpr double fallback_fc = 23.53596;

// f'c (MPa) of a bill element's concrete from its grade in the settings:
// "K<cube strength in kg/cm2>", the cylinder strength taken as 0.8 of it.
double grade_fc(const model::Settings& settings, std::string_view element);

}  // namespace zorv::review
