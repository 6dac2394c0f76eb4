#pragma once
#include "boq/calculation.hpp"
#include "json/writer.hpp"

namespace zorv::boq {

// The reply of the "calculate" command: one object with the engine's keys,
// then `summary`, then `pricing`. Keys in declaration order, numbers in the
// stored form (non-finite ones as null), section and part numbers as
// integers.
void write_calculation(json::Writer& writer, const Calculation& calculation);

}  // namespace zorv::boq
