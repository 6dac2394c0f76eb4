/*
 * Builds the projects that the export tests and the sample writer share. three_bar_project()
 * starts from priced_project(), so a change to the latter reaches both, while
 * overflowing_project() stands alone.
 */
#include "sample_projects.hpp"

#include <string>

#include "model/pick_texts.hpp"

namespace zorv::testing {

namespace pick = model::pick;

model::Project priced_project() {
    model::Project project = model::Project::create("فيلا الاختبار");
    project.info.client = "شركة النور";
    project.info.plot_no = "123";
    project.info.area = "القادسية";
    // The blanks around this text and the blank-only revision below are deliberate: they exercise
    // untrimmed and blank party fields.
    project.info.consultant = " مكتب الهندسة ";
    project.info.date = "2024-05-01";
    project.info.revision = "   ";
    // Count times the three sizes gives 2 × 3 × 1.5 × 0.5 = 4.5 for the first row and 1 × 10 × 0.2
    // × 0.1 = 0.2 for the second.
    project.misc = {
        {.desc = "قاعدة مضخة",
         .category = std::string(pick::other_reinforced),
         .floor = "الأرضي",
         .grade = "K300",
         .count = 2,
         .length = 3,
         .width = 1.5,
         .height = 0.5,
         .est_ratio = 90,
         .cement = std::string(pick::ordinary)},
        {.desc = "دكة",
         .category = std::string(pick::other_plain),
         .floor = "الأرضي",
         .grade = "K200",
         .count = 1,
         .length = 10,
         .width = 0.2,
         .height = 0.1,
         .est_ratio = std::nullopt,
         .cement = ""},
    };
    project.blockwork = {{.src = "",
                          .floor = "الأرضي",
                          .block_type = "أسود 20",
                          .desc = "جدار خارجي",
                          .count = 1,
                          .length = 12,
                          .height = 3}};
    project.pricing.unit_prices = {
        {"q:3.14", 45.5}, {"q:2.3", 30}, {"mat:5.3", 0.35}, {"mat:sand", 0}};
    return project;
}

model::Project three_bar_project() {
    model::Project project = priced_project();
    project.settings.rebar = {{6.5, 0.26}, {12, 0.888}, {16, 1.578}};
    return project;
}

model::Project overflowing_project() {
    model::Project project = model::Project::create("فيض");
    // The explicit length 3 keeps the NUL and the "b"; built from the literal alone, the string
    // would end at "a".
    project.info.client = std::string("a\0b", 3);
    // Each size is a finite double, but 1e308 × 1e308 exceeds the largest one, about 1.8e308, and
    // becomes infinity.
    project.misc = {
        {.desc = "كبير",
         .category = std::string(pick::other_reinforced),
         .floor = "الأرضي",
         .grade = "K300",
         .count = 1,
         .length = 1e308,
         .width = 1e308,
         .height = 1,
         .est_ratio = 90,
         .cement = std::string(pick::ordinary)},
    };
    project.pricing.unit_prices = {{"q:3.14", 10}};
    return project;
}

}  // namespace zorv::testing
