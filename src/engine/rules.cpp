#include "engine/rules.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace zorv::engine {

namespace {

// 10^n for n from -300 to 309 exactly as std::pow gives them, so a lookup
// stands for the call it replaces.
constexpr int lowest_power = -300;
const std::array<double, 610>& powers_of_ten() {
    static const auto powers = [] {
        std::array<double, 610> table{};
        for (std::size_t i = 0; i < table.size(); ++i)
            table[i] = std::pow(10.0, static_cast<int>(i) + lowest_power);
        return table;
    }();
    return powers;
}

double power_of_ten(int n) {
    return powers_of_ten()[static_cast<std::size_t>(n - lowest_power)];
}

// floor(log10(magnitude)) as the library computes it, for finite magnitudes
// from 10^-288 up. Counting powers of ten gives the same answer except within
// a hair of a power of ten, where the logarithm's own rounding decides, so
// there the logarithm is taken.
int decimal_exponent(double magnitude) {
    const int binary = static_cast<int>(std::bit_cast<std::uint64_t>(magnitude) >> 52) - 1023;
    int exponent = static_cast<int>(std::floor(binary * 0.30102999566398120));
    while (magnitude >= power_of_ten(exponent + 1))
        ++exponent;
    constexpr double hair = 1e-12;
    if (magnitude < power_of_ten(exponent) * (1 + hair) ||
        magnitude > power_of_ten(exponent + 1) * (1 - hair))
        return static_cast<int>(std::floor(std::log10(magnitude)));
    return exponent;
}

}  // namespace

double round15(double x) {
    if (!std::isfinite(x) || x == 0) return x;
    const double magnitude = std::fabs(x);
    if (magnitude < 1e-287) return x;  // far below the smallest exponent kept
    const int exponent = decimal_exponent(magnitude);
    if (exponent < -286) return x;
    const double scale = power_of_ten(14 - exponent);
    return std::round(x * scale) / scale;
}

double ceil15(double x) {
    // round15 moves x by less than a 10^-12th of it, so an x that far from
    // any whole number keeps its whole number above (below when negative)
    // without the rounding. A whole x of 14 digits or fewer stays itself;
    // longer ones may not (999999999999999 rounds to 10^15).
    const double below = std::floor(x);
    const double fraction = x - below;
    const double margin = std::fabs(x) * 1e-12;
    if (fraction == 0 && std::fabs(x) < 1e14) return x;
    if (fraction > margin && 1 - fraction > margin) return x > 0 ? below + 1 : below;
    const double y = round15(x);
    return y >= 0 ? std::ceil(y) : std::floor(y);
}

double bars_at_spacing(double distance, double spacing) {
    return ceil15(distance * 1000 / spacing) + 1;
}

double lapped_length(const model::Settings& settings, double length, double dia) {
    const double joints = std::fmax(ceil15(length / settings.stock) - 1, 0);
    return length + joints * settings.lapf * dia / 1000;
}

double lapped_bars_weight(const model::Settings& settings, double dia, double bars, double length) {
    return model::rebar_kg_per_m(settings, dia) * bars * lapped_length(settings, length, dia);
}

double stirrups_over(double distance, double spacing, double dense_spacing, double dense_length) {
    if (dense_spacing == 0 || dense_length == 0) return bars_at_spacing(distance, spacing);
    const double end_zone = std::fmin(dense_length, distance / 2);
    return 2 * ceil15(end_zone * 1000 / dense_spacing) +
           ceil15(std::fmax(distance - 2 * end_zone, 0) * 1000 / spacing) + 1;
}

double stirrup_cut_length(double legs, double inner_width, double inner_depth, double hooks) {
    const double closed = 2 * inner_depth + 2 * inner_width + hooks;
    const double single = inner_depth + hooks;
    return std::trunc(legs / 2) * closed + std::fmod(legs, 2) * single;
}

double steel_ratio(double steel, double concrete) {
    return concrete != 0 ? steel / concrete : 0;
}

}  // namespace zorv::engine
