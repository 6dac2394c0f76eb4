#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "boq/calculation.hpp"
#include "json/writer.hpp"

namespace zorv::boq {

// The reply of the "calculate" command: one object with the engine's keys,
// then `summary`, then `pricing`. Keys in declaration order, numbers in the
// stored form (non-finite ones as null), section and part numbers as
// integers.
void write_calculation(json::Writer& writer, const Calculation& calculation);

// The edits (json/text_edits.hpp's form) that turn write_calculation's text
// for `before`, standing as the member `first_step` of the root object, into
// its text for `after`; nullopt when they would pass `most` bytes. Unchanged
// rows are compared, never written.
[[nodiscard]] std::optional<std::string> calculation_edits(const Calculation& before,
                                                           const Calculation& after,
                                                           std::string_view first_step,
                                                           std::size_t most);

}  // namespace zorv::boq
