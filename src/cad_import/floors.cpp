/*
 * Turns the floor name written in a drawing into a project floor name, going from the strictest
 * comparison to the loosest. map_floor makes four tries in order and stops at the first hit;
 * fold_arabic supplies the spelling-tolerant key of the third. same_project_floor wraps map_floor
 * in a predicate, so different drawing spellings count as one floor when they lead to the same
 * target.
 */
#include "cad_import/floors.hpp"

#include <vector>

#include "text/case_map.hpp"
#include "text/utf8.hpp"

namespace zorv::cad_import {
namespace {

char32_t folded_letter(char32_t c) {
    switch (c) {
        case 0x0622:
        case 0x0623:
        case 0x0625:
            return 0x0627;
        case 0x0629:
            return 0x0647;
        case 0x0649:
            return 0x064A;
        default:
            return c;
    }
}

std::string upper_trimmed(std::string_view text) {
    return text::to_upper(text::trim(text));
}

}  // namespace

std::string fold_arabic(std::string_view text) {
    std::string folded;
    bool arabic = false;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = text::next_code_point(text, i);
        if (c >= 0x0600 && c <= 0x06FF) arabic = true;
        text::append_utf8(folded, folded_letter(c));
    }
    if (!arabic) return {};
    static constexpr std::string_view article = "ال";
    std::vector<std::string_view> words;
    std::size_t word_start = std::string::npos;
    for (std::size_t i = 0; i < folded.size();) {
        const std::size_t at = i;
        if (!text::is_white_space(text::next_code_point(folded, i))) {
            if (word_start == std::string::npos) word_start = at;
        } else if (word_start != std::string::npos) {
            words.push_back(std::string_view(folded).substr(word_start, at - word_start));
            word_start = std::string::npos;
        }
    }
    // The last word has no white space after it, so the loop leaves it open.
    if (word_start != std::string::npos)
        words.push_back(std::string_view(folded).substr(word_start));
    std::string out;
    bool first = true;
    for (auto word : words) {
        // The article goes first so that the next test also catches الدور: "الدور الأول" folds to
        // "اول". Sizes count bytes, and the article takes four.
        if (word.size() >= 4 && word.starts_with(article)) word.remove_prefix(article.size());
        if (word == "دور") continue;
        if (!first) out += ' ';
        out += word;
        first = false;
    }
    return out;
}

std::optional<std::string> map_floor(const model::Project& project, const Profile& profile,
                                     std::string_view name) {
    const std::string upper = upper_trimmed(name);
    // A pair's floor is returned as the profile spells it, without looking it up among the
    // project's floors.
    for (const auto& [drawing, floor] : profile.floor_map)
        if (upper_trimmed(drawing) == upper) return floor;
    const auto trimmed = text::trim(name);
    for (const auto& floor : project.settings.floors)
        if (text::trim(floor) == trimmed) return floor;
    const std::string folded = fold_arabic(name);
    // The form is also empty for a name that is just the word for floor. Comparing it would match
    // a project floor without Arabic letters, which folds to empty too.
    if (!folded.empty())
        for (const auto& floor : project.settings.floors)
            if (fold_arabic(floor) == folded) return floor;
    const std::string* best = nullptr;
    std::size_t best_size = 0;
    for (const auto& [drawing, floor] : profile.floor_map) {
        const std::string key = upper_trimmed(drawing);
        // An empty key would be found in any name. On equal length the earlier pair stays. With
        // the default pairs "First Basement" contains BASEMENT (8 bytes) and FIRST (5), so
        // BASEMENT decides.
        if (key.empty() || key.size() <= best_size) continue;
        if (upper.find(key) == std::string::npos) continue;
        best = &floor;
        best_size = key.size();
    }
    if (best != nullptr) return *best;
    return std::nullopt;
}

FloorTest same_project_floor(std::optional<std::string> target, const model::Project& project,
                             const Profile& profile) {
    // The target is owned by the test, but project and profile are held by reference and must
    // outlive it.
    return [target = std::move(target), &project, &profile](std::string_view text) {
        if (!target) return false;
        const auto mapped = map_floor(project, profile, text);
        return mapped && *mapped == *target;
    };
}

}  // namespace zorv::cad_import
