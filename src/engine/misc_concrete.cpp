/*
 * Multiplies a row's count by whichever dimensions it has, derives the steel from that product and
 * picks a status text; a row with no dimension leaves early with both figures at 0.
 */
#include "engine/misc_concrete.hpp"

#include "engine/rules.hpp"
#include "engine/status.hpp"

namespace zorv::engine {

MiscResult calc_misc(const model::MiscConcrete& row) {
    MiscResult result;
    if (!row.length && !row.width && !row.height) {
        result.check = status::dimensions_missing;
        return result;
    }
    // Only the dimensions given are multiplied.
    result.qty = count_or_one(row.count);
    int given = 0;
    for (const auto* dimension : {&row.length, &row.width, &row.height}) {
        // Tests whether a value is given, not its size: a dimension of 0 still counts and makes
        // the quantity 0.
        if (!*dimension) continue;
        result.qty *= **dimension;
        ++given;
    }
    result.steel = row.est_ratio.value_or(0) * result.qty;
    if (row.category.empty())
        result.check = status::choose_category;
    else if (row.grade.empty())
        result.check = status::choose_grade;
    else if (given < 3)
        result.check = status::fewer_than_three_dimensions;
    else
        result.check = status::complete;
    return result;
}

}  // namespace zorv::engine
