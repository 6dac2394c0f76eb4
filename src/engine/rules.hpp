#pragma once
// Rules every element calculator shares: the count rule, bars at a spacing,
// laps, bar weights, stirrup counts and cut lengths, the steel ratio, and how
// missing inputs count.
#include <optional>

#include "model/bar_sets.hpp"
#include "model/settings.hpp"

namespace zorv::engine {

// Keeps 15 significant digits, so that a quotient such as
// 3.0000000000000004 counts as 3. Zero, non-finite values and magnitudes
// whose decimal exponent lies outside -286..314 come back unchanged.
double round15(double x);

// The count rule for bars, stirrups, ties, stock lengths and truckloads:
// round15, then up; a negative value rounds away from zero.
double ceil15(double x);

// Bars laid over `distance` (m) at `spacing` (mm), one at each end.
double bars_at_spacing(double distance, double spacing);

// A bar run of `length` (m) and diameter `dia` (mm) made of stock lengths
// joined by laps: the run plus one lap for each joint.
double lapped_length(const model::Settings& settings, double length, double dia);

// Weight (kg) of `bars` bars of diameter `dia`, each one lapped run of
// `length`. A diameter missing from the bar table weighs 0.
double lapped_bars_weight(const model::Settings& settings, double dia, double bars, double length);

// Stirrups or ties laid over `distance` (m) at `spacing` (mm). With a dense
// zone (both dense values non-zero) each end of `dense_length` (m, at most
// half the distance) is laid at `dense_spacing` (mm) instead.
double stirrups_over(double distance, double spacing, double dense_spacing, double dense_length);

// Cut length of one stirrup with `legs` legs inside a section whose faces
// less cover measure `inner_width` by `inner_depth`: every pair of legs is
// one closed stirrup, an odd leg a single leg; `hooks` is the length of the
// two hooks that each of them has.
double stirrup_cut_length(double legs, double inner_width, double inner_depth, double hooks);

// kg/m3; 0 when there is no volume.
double steel_ratio(double steel, double concrete);

// A count that was not given counts once; 0 is a given count.
inline double count_or_one(const std::optional<double>& count) {
    return count.value_or(1);
}

inline bool exactly_one(const std::optional<double>& a, const std::optional<double>& b) {
    return a.has_value() != b.has_value();
}

// A bar set counts only when all of its numbers are given (stirrup legs
// have a default).
inline bool is_complete(const model::Mesh& m) {
    return m.dia && m.spacing;
}
inline bool is_complete(const model::Bars& b) {
    return b.n && b.dia;
}
inline bool is_complete(const model::ExtraBars& e) {
    return e.n && e.dia && e.length;
}
inline bool is_complete(const model::Stirrup& s) {
    return s.dia && s.spacing;
}

// A bar set that is started but not finished.
inline bool is_partial(const model::Mesh& m) {
    return exactly_one(m.dia, m.spacing);
}
inline bool is_partial(const model::Bars& b) {
    return exactly_one(b.n, b.dia);
}
inline bool is_partial(const model::Stirrup& s) {
    return exactly_one(s.dia, s.spacing);
}
inline bool is_partial(const model::ExtraBars& e) {
    const int given = int{e.n.has_value()} + int{e.dia.has_value()} + int{e.length.has_value()};
    return given == 1 || given == 2;
}

}  // namespace zorv::engine
