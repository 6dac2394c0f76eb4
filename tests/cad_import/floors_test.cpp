#include "cad_import/floors.hpp"

#include <gtest/gtest.h>

namespace zorv::cad_import {
namespace {

model::Project project_with_floors(std::vector<std::string> floors) {
    model::Project project;
    project.settings.floors = std::move(floors);
    return project;
}

TEST(FoldArabic, FormsArticleAndFloorWord) {
    struct Case {
        std::string_view in;
        std::string_view out;
    };
    const Case cases[] = {
        {"الدور الأول", "اول"},
        {"دور أول", "اول"},
        {"الدور الأرضى", "ارضي"},
        {"الأرضي", "ارضي"},
        {"الدور", ""},
        {"ال", ""},  // four bytes: only the article, nothing remains
        {"ال سطح", " سطح"},
        {"  السطح\u00A0 مؤقت ", "سطح مؤقت"},
        {"إآأ ة ى ؤ ئ", "ااا ه ي ؤ ئ"},
        {"FIRST", ""},
        {"GF ١", "GF ١"},  // digits are not folded here
    };
    for (const auto& c : cases)
        EXPECT_EQ(fold_arabic(c.in), c.out) << c.in;
}

TEST(MapFloor, StepsInOrder) {
    const auto project = project_with_floors({"الأرضي", "الأول", "ROOF", " Mezz "});
    Profile profile;
    profile.floor_map = {{" 1st", "الأول"},       {"", "لا شيء"}, {"1", "واحد"},
                         {"11", "أحد عشر"},       {"A", "أ"},     {"B", "ب"},
                         {"X9", "ليس في المشروع"}};
    struct Case {
        std::string_view name;
        std::optional<std::string> floor;
    };
    const Case cases[] = {
        {"1ST ", "الأول"},         // pair, case and blanks ignored
        {"x9", "ليس في المشروع"},  // a pair's floor is not looked up
        {"ROOF", "ROOF"},          // project floor as written
        {"Roof", std::nullopt},    // case kept there
        {"Mezz", " Mezz "},        // trimmed on both sides, returned as stored
        {"الدور الأول", "الأول"},  // folded
        {"الدور الأرضى", "الأرضي"},
        {"الدور", std::nullopt},  // folds to nothing
        {"LEVEL 11", "أحد عشر"},  // the longest contained pair
        {"AB", "أ"},              // equally long: the earlier pair
        {"MEZZ", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(map_floor(project, profile, c.name), c.floor) << c.name;
}

TEST(SameProjectFloor, NeedsATarget) {
    const auto project = project_with_floors({"الأول"});
    const Profile profile;
    const auto test = same_project_floor(std::string("الأول"), project, profile);
    EXPECT_TRUE(test("FIRST FLOOR"));
    EXPECT_TRUE(test("1st"));
    EXPECT_FALSE(test("GROUND"));
    const auto none = same_project_floor(std::nullopt, project, profile);
    EXPECT_FALSE(none("FIRST"));
}

}  // namespace
}  // namespace zorv::cad_import
