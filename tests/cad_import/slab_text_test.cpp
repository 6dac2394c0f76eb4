/*
 * Checks parse_slab_reinforcement, which reads the free text of a slab panel into a thickness and
 * up to four meshes, bottom and top in X and Y. The text is split at "|" and the pieces are merged
 * into one result, where the first value found is kept. Text that looks like reinforcement but
 * cannot be used becomes a note; other text is passed over.
 */
#include "cad_import/slab_text.hpp"

#include <gtest/gtest.h>

namespace zorv::cad_import {
namespace {

using model::Mesh;

TEST(SlabReinforcement, Thickness) {
    // A written unit decides: 1.5M is 1.5 m and 25MM is 0.025 m. Without one the size of the
    // number does, so 0.18 is metres, 1.5 and 15 are centimetres and 200 is millimetres. Zero and
    // malformed numbers leave the thickness unset without a note.
    const std::pair<std::string_view, std::optional<double>> cases[] = {
        {"T=15", 0.15},          {"THK=200", 0.2},    {"TS=0.18", 0.18},
        {"T = 20 cm", 0.2},      {"T=1.5", 0.015},    {"T=1.5M", 1.5},
        {"T=20CMX", 0.2},        {"TH.=25MM", 0.025}, {"T=0", std::nullopt},
        {"T=ABC", std::nullopt}, {"T=15|T=20", 0.15}, {"T=1.2.3", std::nullopt},
    };
    for (const auto& [text, thickness] : cases) {
        const auto r = parse_slab_reinforcement(text);
        ASSERT_EQ(r.thickness.has_value(), thickness.has_value()) << text;
        if (thickness) {
            EXPECT_DOUBLE_EQ(*r.thickness, *thickness) << text;
        }
        EXPECT_TRUE(r.notes.empty()) << text;
        EXPECT_FALSE(r.has_mesh) << text;
    }
}

TEST(SlabReinforcement, MeshesLayersAndNotes) {
    const Mesh m12{12, 200}, m10{10, 150}, m10b{10, 200};
    const std::optional<Mesh> none;
    struct Case {
        std::string_view text;
        std::optional<Mesh> bot_x, bot_y, top_x, top_y;
        bool unmarked;
        std::vector<std::string> notes;
    };
    // No direction means both, and no layer means bottom with unmarked set. A different second
    // mesh for a filled place is noted once per direction, while an equal one passes silently.
    // Additional bars given by spacing or diameter alone are noted but not counted as a mesh. The
    // drawing code %%c is shown as Ø in notes.
    const Case cases[] = {
        {"T12@200 T&B", m12, m12, m12, m12, false, {}},
        {"X: T12@200 B", m12, none, none, none, false, {}},
        {"T10@150", m10, m10, none, none, true, {}},
        {"T12@200-TOP", none, none, m12, m12, false, {}},
        {"T12@200 TOPX", none, none, m12, m12, false, {}},
        {"T12@200 (B)", m12, m12, none, none, false, {}},
        {"T12@200 BOT|T10@200 BOT",
         m12,
         m12,
         none,
         none,
         false,
         {"فرشان مختلفان (سفلي X) في نفس الباكية — أُخذ الأول، تحقق من «T10@200 BOT»",
          "فرشان مختلفان (سفلي Y) في نفس الباكية — أُخذ الأول، تحقق من «T10@200 BOT»"}},
        {"Y: T12@200 BOT|X: T10@150 BOT", m10, m12, none, none, false, {}},
        {"T12@200 BOT|T12@200 BOT", m12, m12, none, none, false, {}},
        {"ADD T16@200",
         none,
         none,
         none,
         none,
         false,
         {"حديد إضافي «ADD T16@200» لم يُحسب — أدخله في «الحديد الإضافي»"}},
        {"ADD 2T16", none, none, none, none, false, {}},
        {"ADD %%c16",
         none,
         none,
         none,
         none,
         false,
         {"حديد إضافي «ADD Ø16» لم يُحسب — أدخله في «الحديد الإضافي»"}},
        {"%%c12",
         none,
         none,
         none,
         none,
         false,
         {"نص تسليح البلاطة غير مفهوم: «Ø12» — أدخل الفرش بنفسك"}},
        {"SLAB", none, none, none, none, false, {}},
        {"||", none, none, none, none, false, {}},
        {"SLAB T10@200 T", none, none, Mesh{m10b}, Mesh{m10b}, false, {}},
    };
    for (const auto& c : cases) {
        const auto r = parse_slab_reinforcement(c.text);
        EXPECT_EQ(r.bot_x, c.bot_x) << c.text;
        EXPECT_EQ(r.bot_y, c.bot_y) << c.text;
        EXPECT_EQ(r.top_x, c.top_x) << c.text;
        EXPECT_EQ(r.top_y, c.top_y) << c.text;
        EXPECT_EQ(r.unmarked, c.unmarked) << c.text;
        EXPECT_EQ(r.notes, c.notes) << c.text;
        // has_mesh must agree with the four meshes, so it is derived from the expected ones and
        // needs no field in the table.
        EXPECT_EQ(r.has_mesh, c.bot_x || c.bot_y || c.top_x || c.top_y) << c.text;
    }
}

}  // namespace
}  // namespace zorv::cad_import
