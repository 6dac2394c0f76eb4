/*
 * Runs the engine, the bill and the pricing in that order, since each later stage reads the
 * finished result of the one before it.
 */
#include "boq/calculation.hpp"

#include "boq/pricing.hpp"
#include "boq/summary.hpp"
#include "engine/calculate.hpp"

namespace zorv::boq {

Calculation calculate_with_bill(const model::Project& project) {
    Calculation calculation;
    calculation.quantities = engine::calculate(project);
    calculation.summary = build_summary(project, calculation.quantities);
    calculation.pricing =
        build_pricing(project.settings, calculation.summary, project.pricing.unit_prices);
    return calculation;
}

}  // namespace zorv::boq
