/*
 * Turns optional bar counts, diameters and spacings into steel areas and yes/no answers for the
 * review rules. The overloads for bar sets and meshes unpack the optionals and test them through
 * is_positive before any value is read, so a missing, zero or negative input ends as 0 or false
 * and an empty optional is never dereferenced. A caller therefore can't tell "no steel" from "not
 * filled in" by the area alone.
 */
#include "review/reinforcement.hpp"

namespace zorv::review {
namespace {

double bar_area(const std::optional<double>& n, const std::optional<double>& dia) {
    if (!is_positive(n) || !is_positive(dia)) return 0;
    // Four bars of 16 mm give 4 · 16 · 16 · 0.7854, about 804 mm2.
    return *n * *dia * *dia * quarter_pi;
}

bool is_large_bar(const std::optional<double>& dia) {
    // The limit is strict: 16 mm is not yet large, and a diameter that is not given counts as not
    // large.
    return dia && *dia > 16;
}

}  // namespace

bool is_positive(const std::optional<double>& value) {
    return value && *value > 0;
}

bool has_large_bar(const model::TieBeam& row) {
    return is_large_bar(row.top.dia) || is_large_bar(row.bot.dia) || is_large_bar(row.side.dia) ||
           is_large_bar(row.extra_top.dia) || is_large_bar(row.extra_bot.dia);
}

bool has_large_bar(const model::ConcreteWall& row) {
    return is_large_bar(row.vertical.dia) || is_large_bar(row.horizontal.dia);
}

double bar_area(const model::Bars& bars) {
    return bar_area(bars.n, bars.dia);
}

double bar_area(const model::ExtraBars& bars) {
    return bar_area(bars.n, bars.dia);
}

bool is_complete(const model::Mesh& mesh) {
    return is_positive(mesh.dia) && is_positive(mesh.spacing);
}

double area_per_metre(const model::Mesh& mesh) {
    if (!is_complete(mesh)) return 0;
    // The factor 1000 / spacing is the number of bars in a metre, not rounded to whole bars: 12 mm
    // at 200 mm gives 113.1 · 5, about 565 mm2. The check above also keeps a spacing of 0 out of
    // the division.
    return *mesh.dia * *mesh.dia * quarter_pi * 1000 / *mesh.spacing;
}

}  // namespace zorv::review
