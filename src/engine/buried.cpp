#include "engine/buried.hpp"

#include <algorithm>
#include <string_view>

#include "engine/calc_result.hpp"

namespace zorv::engine {
namespace {

// Default pick-list entries that put concrete below ground.
constexpr std::string_view basement_wall = "جدار سرداب";
constexpr std::string_view pool_wall = "مسبح";
constexpr std::string_view ground_tank_wall = "خزان أرضي";
constexpr std::string_view raft_slab = "لبشة";
constexpr std::string_view slab_on_grade = "بلاطة على التربة";
constexpr std::string_view extra_blinding = "فرشة نظافة إضافية";
constexpr std::string_view plinths = "دكة / طبانات";
constexpr std::string_view other_plain_concrete = "خرسانة عادية أخرى";

template <class Result, class Value>
double sum_of(const std::vector<Result>& results, Value value) {
    double sum = 0;
    for (const auto& result : results)
        sum += value(result);
    return sum;
}

// Sum of `value` over the results whose row's `text` equals `wanted`, rows
// and results paired over the shorter list.
template <class Row, class Result, class Text, class Value>
double sum_where(const std::vector<Row>& rows, const std::vector<Result>& results, Text text,
                 std::string_view wanted, Value value) {
    double sum = 0;
    const auto pairs = std::min(rows.size(), results.size());
    for (std::size_t i = 0; i < pairs; ++i)
        if (text(rows[i]) == wanted) sum += value(results[i]);
    return sum;
}

}  // namespace

BuriedVolumes sum_buried_volumes(const model::Project& project, const CalcResult& results) {
    const auto concrete = [](const auto& result) { return result.concrete; };
    const auto blinding = [](const auto& result) { return result.blinding; };
    const auto qty = [](const MiscResult& result) { return result.qty; };
    const auto column_floor = [](const model::Column& row) -> const std::string& {
        return row.floor;
    };
    const auto wall_location = [](const model::ConcreteWall& row) -> const std::string& {
        return row.location;
    };
    const auto slab_kind = [](const model::Slab& row) -> const std::string& { return row.kind; };
    const auto misc_category = [](const model::MiscConcrete& row) -> const std::string& {
        return row.category;
    };

    // Each volume adds its partial sums in a fixed order.
    BuriedVolumes buried;
    buried.blinding = sum_of(results.footings, blinding) + sum_of(results.tie_beams, blinding) +
                      sum_where(project.misc, results.misc, misc_category, extra_blinding, qty);
    buried.footings = sum_of(results.footings, concrete);
    buried.tie_beams = sum_of(results.tie_beams, concrete);
    buried.necks =
        sum_where(project.columns, results.columns, column_floor, model::neck_floor, concrete);
    buried.basement_walls =
        sum_where(project.walls, results.walls, wall_location, basement_wall, concrete) +
        sum_where(project.walls, results.walls, wall_location, pool_wall, concrete) +
        sum_where(project.walls, results.walls, wall_location, ground_tank_wall, concrete);
    buried.raft = sum_where(project.slabs, results.slabs, slab_kind, raft_slab, concrete);
    buried.sog = sum_where(project.slabs, results.slabs, slab_kind, slab_on_grade, concrete);
    buried.misc_plain =
        sum_where(project.misc, results.misc, misc_category, plinths, qty) +
        sum_where(project.misc, results.misc, misc_category, other_plain_concrete, qty);
    return buried;
}

}  // namespace zorv::engine
