/*
 * Reads the free text written on a slab into a thickness and up to four meshes, one per layer and
 * direction. The text is cut at "|" and each piece is handled alone: an X: or Y: prefix narrows
 * the direction, then the piece is tried as a thickness, and after that as a bar spec with a layer
 * mark. The first thickness and the first mesh of each slot are kept. Steel that is recognised but
 * cannot be placed becomes a note for the user instead of being dropped silently.
 */
#include "cad_import/slab_text.hpp"

#include <array>
#include <cmath>

#include "cad_import/cad_text.hpp"
#include "text/message_fill.hpp"
#include "text/utf8.hpp"

namespace zorv::cad_import {
namespace {

// Takes two bytes in UTF-8, so it is searched for as a string, not as a single char.
constexpr std::string_view diameter_sign = "\u00D8";

std::string without_white_space(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto start = i;
        if (!text::is_white_space(text::next_code_point(text, i)))
            out.append(text, start, i - start);
    }
    return out;
}

// The words are views into the argument, which must outlive them. Runs of white space give no
// empty words.
std::vector<std::string_view> words_of(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t word_start = std::string_view::npos;
    for (std::size_t i = 0; i < text.size();) {
        const auto at = i;
        if (!text::is_white_space(text::next_code_point(text, i))) {
            if (word_start == std::string_view::npos) word_start = at;
        } else if (word_start != std::string_view::npos) {
            words.push_back(text.substr(word_start, at - word_start));
            word_start = std::string_view::npos;
        }
    }
    if (word_start != std::string_view::npos) words.push_back(text.substr(word_start));
    return words;
}

// A thickness written as T=15, THK=200mm, TS=0.18 and the like.
std::optional<double> read_thickness(std::string_view s) {
    // White space goes first, so "T = 15 CM" reads like "T=15CM". The result is in metres.
    const std::string t = without_white_space(s);
    std::string_view rest = t;
    bool keyed = false;
    for (const std::string_view key : {"THK.=", "THK=", "TH.=", "TH=", "TS=", "T="}) {
        if (rest.starts_with(key)) {
            rest.remove_prefix(key.size());
            keyed = true;
            break;
        }
    }
    if (!keyed) return std::nullopt;
    std::size_t run = 0;
    while (run < rest.size() && ((rest[run] >= '0' && rest[run] <= '9') || rest[run] == '.'))
        ++run;
    const auto number = run == 0 ? std::nullopt : read_decimal(rest.substr(0, run));
    // Zero is refused here, and a minus sign already fails above because the number must start
    // with a digit or a dot.
    if (!number || !(*number > 0) || !std::isfinite(*number)) return std::nullopt;
    const std::string_view unit = rest.substr(run);
    if (unit == "M") return *number;
    if (unit == "CM") return *number / 100;
    if (unit == "MM") return *number / 1000;
    // With no known unit the size decides: 0.18 stays 0.18, 15 is taken as centimetres and gives
    // 0.15, 200 as millimetres and gives 0.2. The limit itself, 100, falls to millimetres and
    // gives 0.1.
    if (*number < 1) return *number;
    if (*number < 100) return *number / 100;
    return *number / 1000;
}

enum class Layers { top, bottom, both };

Layers layers_of(std::string_view p, bool& unmarked) {
    // Tested before the single layers, since "TOP&BOT" also starts with "TOP" and would otherwise
    // count as top alone.
    for (const std::string_view both : {"T&B", "T+B", "TOP&BOT", "B&T"})
        if (p.find(both) != std::string_view::npos) return Layers::both;
    if (p == "UPPER" || p == "TOP" || p == "(T)" || p == "T") return Layers::top;
    if (p.size() >= 3 && p.starts_with("TOP")) return Layers::top;
    if (p == "B" || p == "BOT" || p == "(B)" || p == "LOWER" || p == "BOTTOM")
        return Layers::bottom;
    if (p.size() >= 3 && p.starts_with("BOT")) return Layers::bottom;
    // Bottom is the assumed layer when no mark is recognised. The flag is set but not cleared
    // here, so one unmarked piece marks the whole text.
    unmarked = true;
    return Layers::bottom;
}

}  // namespace

SlabReinforcement parse_slab_reinforcement(std::string_view text) {
    SlabReinforcement result;
    std::size_t from = 0;
    // The condition includes the end position, and the step past the bar moves beyond it, so the
    // last piece is read once and the loop ends. Empty pieces are skipped.
    while (from <= text.size()) {
        auto bar = text.find('|', from);
        if (bar == std::string_view::npos) bar = text.size();
        // Owns the bytes that s and the words point into, so it has to live through the whole
        // pass.
        const std::string cleaned = clean_cad_text(text.substr(from, bar - from));
        from = bar + 1;
        std::string_view s = text::trim(cleaned);
        if (s.empty()) continue;

        // Without a prefix the mesh goes in both directions.
        bool in_x = true, in_y = true;
        if (s.size() > 1 && (s.starts_with("X:") || s.starts_with("Y:"))) {
            in_x = s.front() == 'X';
            in_y = !in_x;
            s = text::trim(s.substr(2));
        }

        if (const auto thickness = read_thickness(s)) {
            if (!result.thickness) result.thickness = thickness;
            continue;
        }

        const auto words = words_of(s);
        std::optional<RebarSpec> bars;
        std::size_t bar_word = 0;
        // Takes the first word that parses with a spacing, trying just the part before a hyphen:
        // from "Ø12@200-T" it reads "Ø12@200". Bars without spacing are passed over, since they
        // cannot form a mesh.
        for (std::size_t w = 0; w < words.size() && !bars; ++w) {
            const auto word = words[w];
            auto spec = parse_rebar(word.substr(0, word.find('-')));
            if (spec && spec->spacing) {
                bars = std::move(*spec);
                bar_word = w;
            }
        }
        const bool has_sign = s.find(diameter_sign) != std::string_view::npos;
        // Additional bars are kept out of the meshes even when they parse; the note asks the user
        // to enter them separately.
        if (s.starts_with("ADD")) {
            if (bars || has_sign)
                result.notes.push_back(
                    text::fill("حديد إضافي «{}» لم يُحسب — أدخله في «الحديد الإضافي»", {s}));
            continue;
        }
        if (!bars) {
            if (has_sign)
                result.notes.push_back(
                    text::fill("نص تسليح البلاطة غير مفهوم: «{}» — أدخل الفرش بنفسك", {s}));
            continue;
        }

        // The layer mark is what follows the hyphen plus all later words, joined without spaces.
        // "Ø12@200-T & B" gives "T&B", which means both layers, and "Ø12@200 TOP" gives "TOP".
        std::string position;
        const auto word = words[bar_word];
        if (const auto hyphen = word.find('-'); hyphen != std::string_view::npos)
            position = word.substr(hyphen + 1);
        for (std::size_t w = bar_word + 1; w < words.size(); ++w)
            position += words[w];
        const Layers layers = layers_of(position, result.unmarked);
        result.has_mesh = true;

        const model::Mesh mesh{bars->dia, bars->spacing};
        struct Slot {
            std::optional<model::Mesh>* mesh;
            bool top;
            bool x;
            std::string_view label;
        };
        const std::array<Slot, 4> slots{{{&result.bot_x, false, true, "سفلي X"},
                                         {&result.bot_y, false, false, "سفلي Y"},
                                         {&result.top_x, true, true, "علوي X"},
                                         {&result.top_y, true, false, "علوي Y"}}};
        for (const auto& slot : slots) {
            // For a single layer this holds when the slot lies on the same side. "X:Ø12@200-T"
            // thus fills the top X slot and no other, while a piece with no prefix and both layers
            // fills all four.
            const bool layer = layers == Layers::both || (layers == Layers::top) == slot.top;
            if (!layer || !(slot.x ? in_x : in_y)) continue;
            // A repeat of the same mesh is silent; a different one leaves the first in place and
            // adds a note for each slot in conflict.
            if (!*slot.mesh) {
                *slot.mesh = mesh;
            } else if (**slot.mesh != mesh) {
                result.notes.push_back(
                    text::fill("فرشان مختلفان ({}) في نفس الباكية — أُخذ الأول، تحقق من «{}»",
                               {slot.label, s}));
            }
        }
    }
    return result;
}

}  // namespace zorv::cad_import
