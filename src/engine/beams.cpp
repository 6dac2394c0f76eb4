/*
 * Computes the concrete, bars and stirrups of a beam, with a status text for the beam and for each
 * of its parts. calc_beam always reckons the through bars and the beam's own extra bars; concrete
 * and stirrups it reckons itself for a simple beam and leaves to calc_beam_part for one made of
 * parts. Lengths of extra bars are settled first, because both the weights and the status depend
 * on them, and a length of 0 there means that none is known. Dimensions are in metres, bar
 * diameters and cover in millimetres.
 */
#include "engine/beams.hpp"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/rules.hpp"
#include "engine/status.hpp"
#include "json/number_form.hpp"

namespace zorv::engine {
namespace {

using model::BeamPart;
using model::BeamPartKind;

// The section a beam or part is measured with; a missing value is 0.
struct BeamSection {
    double width = 0;
    double depth = 0;
    double slab_t = 0;
    double dia = 0;  // stirrup, mm
    double spacing = 0;
    // 0 is read as two legs in beam_stirrups.
    double legs = 0;
    double dense_spacing = 0;
    double dense_length = 0;
};

struct StirrupQuantities {
    double count = 0;
    double cut_length = 0;
    double weight = 0;
};

using ExtraSets = std::array<const model::ExtraBars*, 4>;

// The order top1, top2, bot1, bot2 is shared with is_top_set and with the arrays of four lengths
// and weights, so it cannot change alone. The pointers refer into `extras`, which must outlive
// them.
ExtraSets sets_of(const model::BeamExtras& extras) {
    return {&extras.top1, &extras.top2, &extras.bot1, &extras.bot2};
}

constexpr bool is_top_set(std::size_t index) {
    return index < 2;
}

// Each value of a part falls back to the beam's separately; a value the
// part gives, 0 included, is its own. Without a part: the beam's own section.
BeamSection inherit_section(const model::Beam& beam, const BeamPart* part) {
    // Stands in for a missing part: it gives no values, so each one falls through to the beam's.
    const BeamPart none;
    const BeamPart& own = part ? *part : none;
    const auto take = [](const std::optional<double>& value,
                         const std::optional<double>& fallback) {
        return value ? *value : fallback.value_or(0);
    };
    // Filled by position, in the field order of BeamSection. All fields are doubles, so a swapped
    // pair would compile unnoticed.
    return {take(own.width, beam.width),
            take(own.depth, beam.depth),
            take(own.slab_t, beam.slab_t),
            take(own.stirrup.dia, beam.stirrup.dia),
            take(own.stirrup.spacing, beam.stirrup.spacing),
            take(own.stirrup.legs, beam.stirrup.legs),
            take(own.stirrup.dense_spacing, beam.stirrup.dense_spacing),
            take(own.stirrup.dense_length, beam.stirrup.dense_length)};
}

// The part `offset` places from part `index`, or nullptr past either end.
const BeamPart* neighbour(const std::vector<BeamPart>& parts, std::size_t index, int offset) {
    const auto distance = static_cast<std::size_t>(std::abs(offset));
    // The index is unsigned, so a step too far back must be caught before the subtraction: index 1
    // with offset -2 would wrap to a huge number.
    if (offset < 0 && index < distance) return nullptr;
    const std::size_t at = offset < 0 ? index - distance : index + distance;
    return at < parts.size() ? &parts[at] : nullptr;
}

bool is_support(const BeamPart* part) {
    return part && part->kind == BeamPartKind::Support;
}

// The length of a span with a length; 0 for anything else or nothing.
double span_length(const BeamPart* part) {
    // A span without a length looks like no span at all, so default_top_extra_len treats a support
    // beside it as an end.
    return part && part->kind == BeamPartKind::Span ? part->length.value_or(0) : 0;
}

// Default length of a top extra set in part `index` (length `part_length`,
// effective depth `depth`, bars of `dia` mm).
double default_top_extra_len(const model::Settings& settings, const std::vector<BeamPart>& parts,
                             std::size_t index, double part_length, double depth, double dia) {
    switch (parts[index].kind) {
        case BeamPartKind::Support: {
            // Over a support the bars reach into the spans on both sides; at
            // the end of the continuous run they anchor instead.
            const double before = span_length(neighbour(parts, index, -1));
            const double after = span_length(neighbour(parts, index, +1));
            // With a support of 0.3, spans of 4 and 6 and a bm_topx of 0.25 this is 0.3 + 10 *
            // 0.25 = 2.8.
            double length = part_length + (before + after) * settings.bm_topx;
            // Added once, even if both sides lack a span; a cantilever beside the support counts
            // as no span too. With a support of 0.3, one span of 4, bm_topx 0.25, ancf 40 and 16
            // mm bars the length is 0.3 + 1 + 0.64 = 1.94.
            if (before == 0 || after == 0) length += settings.ancf * dia / 1000;
            return length;
        }
        // Top extras inside a span have no default; the 0 lets part_status ask for a length.
        case BeamPartKind::Span:
            return 0;
        case BeamPartKind::Cantilever: {
            // The support and back span are looked for behind the cantilever
            // first, then ahead of it.
            const BeamPart* support = nullptr;
            const BeamPart* back_span = nullptr;
            // If neither neighbour is a support, both pointers stay null and the support and back
            // span count as 0.
            if (is_support(neighbour(parts, index, -1))) {
                support = neighbour(parts, index, -1);
                back_span = neighbour(parts, index, -2);
            } else if (is_support(neighbour(parts, index, +1))) {
                support = neighbour(parts, index, +1);
                back_span = neighbour(parts, index, +2);
            }
            const double support_length = support ? support->length.value_or(0) : 0;
            const double back_length = span_length(back_span);
            // Bend down at the tip, into the back span at least as far as the
            // cantilever reaches, across the support, along the cantilever.
            return std::fmax(depth - 2 * settings.cov_b / 1000, 0) +
                   std::fmax(part_length, settings.bm_topx * back_length) + support_length +
                   part_length;
        }
    }
    return 0;
}

std::array<double, 4> extras_weight(const model::Settings& settings, double count,
                                    const model::BeamExtras& extras,
                                    const std::array<double, 4>& lengths) {
    std::array<double, 4> weights{};
    const ExtraSets sets = sets_of(extras);
    for (std::size_t k = 0; k < sets.size(); ++k) {
        const auto& set = *sets[k];
        // A set without a length, number or diameter keeps the weight 0 and so adds nothing to the
        // steel.
        if (lengths[k] == 0 || !set.n || !set.dia) continue;
        weights[k] = lapped_bars_weight(settings, *set.dia, *set.n * count, lengths[k]);
    }
    return weights;
}

StirrupQuantities beam_stirrups(const model::Settings& settings, double count,
                                const BeamSection& section, double distance) {
    // A zero spacing gives no stirrups rather than an endless count, and a
    // stirrup goes round the section: none without its width or depth.
    if (section.dia == 0 || distance == 0 || section.spacing == 0 || section.width == 0 ||
        section.depth == 0)
        return {};
    StirrupQuantities stirrups;
    stirrups.count =
        stirrups_over(distance, section.spacing, section.dense_spacing, section.dense_length);
    const double legs = section.legs == 0 ? 2 : section.legs;
    // Cover comes off both faces. For a section of 0.3 by 0.6 with cov_b 25, hkf 10 and 8 mm
    // stirrups, stirrup_cut_length gets 0.25, 0.55 and an allowance of 2 * 10 * 8 / 1000 = 0.16.
    const double cover = settings.cov_b / 1000;
    // The full depth, not the depth below the slab.
    stirrups.cut_length =
        stirrup_cut_length(legs, section.width - 2 * cover, section.depth - 2 * cover,
                           2 * settings.hkf * section.dia / 1000);
    // stirrups.count is the number in one beam, while the weight covers all `count` beams.
    stirrups.weight =
        model::rebar_kg_per_m(settings, section.dia) * count * stirrups.count * stirrups.cut_length;
    return stirrups;
}

void set_stirrups(BeamResult& result, const model::Settings& settings, double count,
                  const BeamSection& section, double distance) {
    const StirrupQuantities stirrups = beam_stirrups(settings, count, section, distance);
    // The distance is recorded even where beam_stirrups gives zeros, for example without a
    // spacing.
    result.stirrup_dist = distance;
    result.stirrup_count = stirrups.count;
    result.stirrup_len = stirrups.cut_length;
    result.stirrups = stirrups.weight;
}

// `start` plus each value in turn.
double plus_all(double start, const auto& values) {
    for (const double value : values)
        start += value;
    return start;
}

// Expects the lengths after defaults were applied, so it finds the sets for which neither the
// input nor a default gave one. A given length of 0 counts as missing too.
bool extra_set_lacks_length(const model::BeamExtras& extras, const std::array<double, 4>& lengths) {
    const ExtraSets sets = sets_of(extras);
    for (std::size_t k = 0; k < sets.size(); ++k)
        if (sets[k]->n && lengths[k] == 0) return true;
    return false;
}

bool extra_set_partial(const model::BeamExtras& extras) {
    for (const auto* set : sets_of(extras))
        if (exactly_one(set->n, set->dia)) return true;
    return false;
}

std::string continuous_status(const std::vector<BeamPart>& parts) {
    std::size_t spans = 0;
    std::size_t cantilevers = 0;
    for (const auto& part : parts) {
        if (part.kind == BeamPartKind::Span) ++spans;
        if (part.kind == BeamPartKind::Cantilever) ++cantilevers;
    }
    std::string text(status::continuous_before_spans);
    json::append_unsigned(text, spans);
    text += status::continuous_after_spans;
    if (cantilevers > 0) {
        text += status::cantilevers_before_count;
        json::append_unsigned(text, cantilevers);
        text += status::cantilevers_after_count;
    }
    return text;
}

std::string beam_status(const model::Beam& beam, double length,
                        const std::array<double, 4>& extra_lengths) {
    // The first test that matches supplies the text, so the order ranks the messages: a missing
    // width hides everything after it.
    if (!beam.width || !beam.depth) return std::string(status::dimensions_missing);
    if (length == 0) return std::string(status::enter_length_or_parts);
    if (beam.floor.empty()) return std::string(status::choose_floor);
    // For a beam with parts, its own length is not used for quantities, only compared with their
    // sum. Parts adding up to 10.00 against a given 10.05 differ by more than 0.01 and are
    // reported.
    if (!beam.parts.empty() && beam.length && std::fabs(*beam.length - length) > 0.01)
        return std::string(status::length_differs_from_parts);
    const bool bars_partial = is_partial(beam.top1) || is_partial(beam.top2) ||
                              is_partial(beam.bot1) || is_partial(beam.bot2) ||
                              is_partial(beam.side);
    if (bars_partial || extra_set_partial(beam.extras) ||
        exactly_one(beam.stirrup.dia, beam.stirrup.spacing))
        return std::string(status::steel_data_incomplete);
    if (extra_set_lacks_length(beam.extras, extra_lengths))
        return std::string(status::enter_extra_bar_length);
    if (!beam.stirrup.dia || !beam.bot1.n) return std::string(status::no_bottom_or_stirrups);
    if (beam.parts.empty()) return std::string(status::complete);
    return continuous_status(beam.parts);
}

std::string_view missing_length_status(BeamPartKind kind) {
    switch (kind) {
        case BeamPartKind::Support:
            return status::enter_support_width;
        case BeamPartKind::Span:
            return status::enter_span_length;
        case BeamPartKind::Cantilever:
            return status::enter_cantilever_length;
    }
    return status::enter_span_length;
}

std::string_view part_status(const BeamPart& part, const std::array<double, 4>& extra_lengths,
                             double stirrup_dia) {
    if (!part.length) return missing_length_status(part.kind);
    if (extra_set_partial(part.extras)) return status::steel_data_incomplete;
    if (extra_set_lacks_length(part.extras, extra_lengths)) return status::enter_extra_bar_length;
    // Supports are exempt, since they can do without stirrups.
    if (part.kind != BeamPartKind::Support && stirrup_dia == 0)
        return status::stirrup_diameter_missing;
    return status::complete;
}

// Beam-level extra bars: a top set needs its own length; a bottom set of a
// simple beam defaults to a share of the beam's length.
std::array<double, 4> beam_extra_lengths(const model::Settings& settings, const model::Beam& beam,
                                         double length) {
    std::array<double, 4> lengths{};
    const ExtraSets sets = sets_of(beam.extras);
    for (std::size_t k = 0; k < sets.size(); ++k) {
        const auto& set = *sets[k];
        if (!set.n) continue;
        // A given length comes before any default. With bm_botx 0.7 a bottom set in a simple beam
        // of 5 gets 3.5. Top sets, and bottom sets of a beam with parts, stay at 0, which
        // beam_status looks for.
        if (set.length)
            lengths[k] = *set.length;
        else if (!is_top_set(k) && beam.parts.empty())
            lengths[k] = settings.bm_botx * length;
    }
    return lengths;
}

std::array<double, 4> part_extra_lengths(const model::Settings& settings,
                                         const std::vector<BeamPart>& parts, std::size_t index,
                                         double part_length, double depth) {
    const BeamPart& part = parts[index];
    std::array<double, 4> lengths{};
    const ExtraSets sets = sets_of(part.extras);
    for (std::size_t k = 0; k < sets.size(); ++k) {
        const auto& set = *sets[k];
        if (!set.n) continue;
        // Top defaults depend on the neighbouring parts, bottom defaults on the span itself. A
        // bottom set in a support or cantilever has no default and stays at 0, which part_status
        // looks for.
        if (set.length)
            lengths[k] = *set.length;
        else if (is_top_set(k))
            lengths[k] = default_top_extra_len(settings, parts, index, part_length, depth,
                                               set.dia.value_or(0));
        else if (part.kind == BeamPartKind::Span)
            lengths[k] = settings.bm_botx * part_length;
    }
    return lengths;
}

BeamResult calc_beam_part(const model::Settings& settings, const model::Beam& beam, double count,
                          std::size_t index) {
    const BeamPart& part = beam.parts[index];
    const BeamSection section = inherit_section(beam, &part);
    BeamResult result;
    result.floor = part.floor.empty() ? beam.floor : part.floor;
    result.length = part.length.value_or(0);
    // Only the depth below the slab counts. For 2 beams, a length of 5, a section of 0.3 by 0.6
    // and a slab of 0.15 this is 5 * 0.45 * 2 * 0.3 = 1.35. fmax prevents a negative volume where
    // the slab is thicker than the beam is deep.
    result.concrete =
        result.length * std::fmax(section.depth - section.slab_t, 0) * count * section.width;
    result.extra_len =
        part_extra_lengths(settings, beam.parts, index, result.length, section.depth);
    result.extra = extras_weight(settings, count, part.extras, result.extra_len);
    // No stirrups run through a support unless it has a spacing of its own.
    const bool has_stirrups = part.kind != BeamPartKind::Support || part.stirrup.spacing;
    // has_stirrups looks at part.stirrup, not at `section`, whose spacing may be inherited from
    // the beam and would put stirrups into each support. A distance of 0 makes beam_stirrups
    // return zeros.
    set_stirrups(result, settings, count, section, has_stirrups ? result.length : 0);
    result.stirrup_dia = section.dia;
    result.steel = plus_all(0, result.extra) + result.stirrups;
    // Passes the inherited diameter, so a part without one of its own is complete if the beam
    // gives it.
    result.check = part_status(part, result.extra_len, section.dia);
    return result;
}

}  // namespace

BeamOutput calc_beam(const model::Settings& settings, const model::Beam& beam) {
    BeamOutput output;
    BeamResult& result = output.beam;
    const double count = count_or_one(beam.count);
    const bool simple = beam.parts.empty();
    double length = beam.length.value_or(0);
    if (!simple) {
        length = 0;
        // The sum of the parts replaces the beam's given length; a part without a length adds 0.
        for (const auto& part : beam.parts)
            length += part.length.value_or(0);
    }
    const BeamSection section = inherit_section(beam, nullptr);

    result.floor = beam.floor;
    result.length = length;
    // With parts, the concrete is left to them, because each can have its own section.
    if (simple)
        result.concrete =
            std::fmax(section.depth - section.slab_t, 0) * section.width * count * length;

    const std::array<const model::Bars*, 5> through = {&beam.top1, &beam.top2, &beam.bot1,
                                                       &beam.bot2, &beam.side};
    for (std::size_t k = 0; k < through.size(); ++k) {
        const auto& bars = *through[k];
        // A set that is not complete is left out of the weights; beam_status checks the same sets
        // with is_partial.
        if (length == 0 || !is_complete(bars)) continue;
        // Anchored into the supports at both ends.
        const double bar_length = length + 2 * settings.ancf * *bars.dia / 1000;
        // For a length of 6, ancf 40 and 16 mm bars, bar_length is 6 + 2 * 0.64 = 7.28. The index
        // k follows the order of `through`, with the side bars last.
        result.continuous[k] = lapped_bars_weight(settings, *bars.dia, *bars.n * count, bar_length);
    }
    result.extra_len = beam_extra_lengths(settings, beam, length);
    result.extra = extras_weight(settings, count, beam.extras, result.extra_len);
    // The parts of a continuous beam carry its stirrups.
    set_stirrups(result, settings, count, section, simple ? length : 0);
    result.stirrup_dia = beam.stirrup.dia.value_or(0);
    // For a beam with parts this holds only the through bars and the beam's own extras; the steel
    // of each part stays in that part's result.
    result.steel = plus_all(plus_all(0, result.continuous), result.extra) + result.stirrups;

    output.parts.reserve(beam.parts.size());
    double parts_steel = 0;
    double parts_concrete = 0;
    for (std::size_t i = 0; i < beam.parts.size(); ++i) {
        // The reference points into output.parts; the reserve above keeps the elements in place
        // while the vector fills.
        const auto& part = output.parts.emplace_back(calc_beam_part(settings, beam, count, i));
        parts_steel += part.steel;
        parts_concrete += part.concrete;
    }
    // The ratio is for the whole beam, so the sums of the parts are added here. For a simple beam
    // both sums are 0.
    result.ratio = steel_ratio(result.steel + parts_steel, result.concrete + parts_concrete);
    // Takes the length that was calculated with, so that beam_status can compare beam.length
    // against it.
    result.check = beam_status(beam, length, result.extra_len);
    return output;
}

}  // namespace zorv::engine
