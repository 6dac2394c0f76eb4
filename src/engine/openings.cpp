#include "engine/openings.hpp"

#include "engine/rules.hpp"
#include "engine/status.hpp"

namespace zorv::engine {

OpeningResult calc_opening(const model::Settings& settings, const model::Opening& row) {
    OpeningResult result;
    const double count = count_or_one(row.count);
    if (row.width && row.height) result.area = *row.width * count * *row.height;

    // The lintel bears into the wall on both sides; it is as wide as the wall.
    if (row.lintel.value_or(true) && row.width)
        result.lintel_len = *row.width + 2 * settings.lin_brg;
    const model::BlockType* block = model::find_block_type(settings, row.block_type);
    const double lintel_width = block ? block->thickness : settings.lin_default_t;
    result.concrete = count * result.lintel_len * lintel_width * settings.lin_d;

    if (result.lintel_len != 0) {
        const double cover = settings.lin_cover_total;
        // One hooked bar per lintel length, never lapped.
        const double bar_length =
            (result.lintel_len - cover) + 2 * settings.hkf * settings.lin_dia / 1000;
        result.long_steel =
            model::rebar_kg_per_m(settings, settings.lin_dia) * settings.lin_n * count * bar_length;
        // Closed stirrups round the section less the cover, over the full length.
        const double stirrup_length = 2 * settings.hkf * settings.lin_sd / 1000 +
                                      2 * (settings.lin_d - cover) + 2 * (lintel_width - cover);
        result.stirrups = model::rebar_kg_per_m(settings, settings.lin_sd) * stirrup_length *
                          bars_at_spacing(result.lintel_len, settings.lin_ss) * count;
    }

    if (!row.width || !row.height)
        result.check = status::dimensions_missing;
    else if (row.floor.empty() || row.block_type.empty())
        result.check = status::choose_floor_and_type;
    else
        result.check = status::complete;
    return result;
}

}  // namespace zorv::engine
