#pragma once
// The numbered items of the bill of quantities, group by group. Concrete in
// m3, steel in tonnes, blocks in pieces or m3, cement and adhesive in bags.
#include <cstddef>
#include <vector>

#include "boq/summary_result.hpp"
#include "engine/calc_result.hpp"
#include "model/project.hpp"

namespace zorv::boq {

// a - b, or exactly 0 when the difference is floating-point noise: no more
// than 1e-14 of the larger magnitude. An infinite difference is never noise.
double snapped_difference(double a, double b);

// Items 1.1-1.4, 2.1-2.3, 3.1-3.15, 4.1-4.11 and 5.11-5.14.
std::vector<BoqItem> earth_items(const engine::CalcResult& calc);
std::vector<BoqItem> plain_items(const model::Project& project, const engine::CalcResult& calc);
std::vector<BoqItem> rc_items(const model::Project& project, const engine::CalcResult& calc);
std::vector<BoqItem> steel_items(const model::Project& project, const engine::CalcResult& calc);
std::vector<BoqItem> mortar_items(const model::Settings& settings, const engine::CalcResult& calc);

// The bill has room for this many block types (5.1-5.10); rows past the
// block types there are blank.
inline constexpr std::size_t block_item_count = 10;

// Item 5.(index + 1): the block type at `index` of the calculation, or a
// blank row.
BoqItem block_item(const model::Settings& settings, const engine::CalcResult& calc,
                   std::size_t index);

// [net, gross] summed over the items in order.
NetGross net_gross_total(const std::vector<BoqItem>& items);

}  // namespace zorv::boq
