#pragma once
// Concrete split by grade and cement type (gross m3) and by floor and
// element kind (net m3).
#include <string>
#include <string_view>
#include <vector>

#include "boq/summary_result.hpp"
#include "engine/calc_result.hpp"
#include "model/project.hpp"

namespace zorv::boq {

// The plain and reinforced items of `grade`, then the other reinforced
// concrete rows of that grade with their waste. An item counts towards a
// cement only when its cement text is one of the two types; a row without a
// cement counts as ordinary.
ByGrade grade_row(std::string_view grade, const std::vector<BoqItem>& plain,
                  const std::vector<BoqItem>& rc, const model::Project& project,
                  const engine::CalcResult& calc);

// Columns, slabs, beams (each part on its own floor), stairs and
// miscellaneous concrete of each of `floors`, in that order.
std::vector<ByFloor> floor_rows(const std::vector<std::string>& floors,
                                const model::Project& project, const engine::CalcResult& calc);

}  // namespace zorv::boq
