#pragma once
#include "engine/calc_result.hpp"
#include "json/writer.hpp"

namespace zorv::engine {

// The result as one JSON object: every record's keys in declaration order,
// numbers in the stored form (non-finite ones as null), lists in order.
void write_calc_result(json::Writer& writer, const CalcResult& result);

// The two records the bill fills, as the values of `summary` and `pricing`.
void write_summary_result(json::Writer& writer, const SummaryResult& summary);
void write_pricing_result(json::Writer& writer, const PricingResult& pricing);

}  // namespace zorv::engine
