#pragma once
// The thickness and meshes that a drawing writes inside a slab panel.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/bar_sets.hpp"

namespace zorv::cad_import {

struct SlabReinforcement {
    std::optional<double> thickness;  // metres
    std::optional<model::Mesh> bot_x;
    std::optional<model::Mesh> bot_y;
    std::optional<model::Mesh> top_x;
    std::optional<model::Mesh> top_y;
    std::vector<std::string> notes;
    bool has_mesh = false;  // some bar text was placed as a mesh
    bool unmarked = false;  // some mesh had no top or bottom word
};

// Reads the panel texts, separated by "|"; never fails.
SlabReinforcement parse_slab_reinforcement(std::string_view text);

}  // namespace zorv::cad_import
