#include "engine/rules.hpp"

#include <cmath>

namespace zorv::engine {

double round15(double x) {
    if (!std::isfinite(x) || x == 0) return x;
    const double exponent = std::floor(std::log10(std::fabs(x)));
    if (exponent < -286 || exponent > 314) return x;
    const double scale = std::pow(10.0, 14 - exponent);
    return std::round(x * scale) / scale;
}

double ceil15(double x) {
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
