#pragma once
// The priced bill: part 1 prices the works item by item, part 2 lists the
// materials to supply. Prices come only from the project's unit prices, by
// key; part 2 is never added to part 1.
#include <string>
#include <string_view>
#include <vector>

#include "boq/pricing_result.hpp"
#include "boq/summary_result.hpp"
#include "model/project.hpp"
#include "model/settings.hpp"

namespace zorv::boq {

// Quantities in units counted whole (pieces, bags, truckloads, ...) go up to
// the next whole number by the count rule; other units stay as they are.
double round_up_count_unit(std::string_view unit, double qty);

// To three decimals, after keeping 15 significant digits; halves away from
// zero.
double round3(double x);

// An unnumbered line priced by the first pair whose key equals `key` byte
// for byte.
PricedLine priced_line(const std::vector<model::UnitPrice>& prices, std::string key,
                       std::string desc, std::string unit, double qty);

// The nine sections, numbered over those with a positive quantity, with
// their totals, the two part totals and the notes.
PricingResult build_pricing(const model::Settings& settings, const SummaryResult& summary,
                            const std::vector<model::UnitPrice>& prices);

}  // namespace zorv::boq
