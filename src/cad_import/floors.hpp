#pragma once
// Drawing floor names to project floors.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "cad_import/records.hpp"
#include "model/project.hpp"

namespace zorv::cad_import {

// The project floor a drawing floor name stands for: an explicit pair of the
// profile, a project floor as written, the same folded, or the longest pair
// contained in the name.
std::optional<std::string> map_floor(const model::Project& project, const Profile& profile,
                                     std::string_view name);

// The comparison form of an Arabic floor name: alef forms, teh marbuta and
// alef maksura folded, the article and the word for floor dropped. Empty for
// a text without Arabic letters.
std::string fold_arabic(std::string_view text);

// Whether a floor text maps to `target` (never when target is none).
using FloorTest = std::function<bool(std::string_view)>;
FloorTest same_project_floor(std::optional<std::string> target, const model::Project& project,
                             const Profile& profile);

}  // namespace zorv::cad_import
