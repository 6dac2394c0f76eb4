#pragma once
#include "boq/pricing_result.hpp"
#include "boq/summary_result.hpp"
#include "engine/calc_result.hpp"
#include "model/project.hpp"

namespace zorv::boq {

// A whole calculation of a project: the engine's quantities, then the bill
// of quantities built on them, then the priced bill built on that.
struct Calculation {
    engine::CalcResult quantities;
    SummaryResult summary;
    PricingResult pricing;
};

// Never fails; the project is only read.
Calculation calculate_with_bill(const model::Project& project);

}  // namespace zorv::boq
