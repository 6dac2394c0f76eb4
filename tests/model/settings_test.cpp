/*
 * Checks how project text becomes settings and how the lookups read them. The parsing cases pass a
 * JSON fragment through settings_from, so they go through the project reader, and compare the
 * outcome with default_settings() or default_lists(). The lookup cases build Settings directly and
 * edit its tables in place.
 */
#include <gtest/gtest.h>

#include <limits>

#include "model/project_json.hpp"

namespace zorv::model {
namespace {

Settings settings_from(std::string_view settings_json) {
    auto project = read_project_text(R"({"settings":)" + std::string(settings_json) + "}");
    EXPECT_TRUE(project) << (project ? "" : project.error());
    // A default-constructed Settings already holds default tables, so after a failed read later
    // comparisons could still pass; the EXPECT_TRUE above records the failure.
    return project ? project->settings : Settings();
}

TEST(Settings, MissingKeysTakeTheirDefaultsPresentOnesStay) {
    EXPECT_EQ(settings_from("{}"), default_settings());
    // An array in place of the settings object reads as if no key were present, not as an error.
    EXPECT_EQ(settings_from("[]"), default_settings());

    Settings only_cover = settings_from(R"({"cov_f":60})");
    EXPECT_EQ(only_cover.cov_f, 60);
    only_cover.cov_f = default_settings().cov_f;
    EXPECT_EQ(only_cover, default_settings());

    // A list that is present but empty stays empty; defaults are for a missing key.
    const Settings empty_lists =
        settings_from(R"({"floors":[],"rebar":[],"elem_grade":[],"blocks":[]})");
    EXPECT_TRUE(empty_lists.floors.empty());
    EXPECT_TRUE(empty_lists.rebar.empty());
    EXPECT_TRUE(empty_lists.elem_grade.empty());
    EXPECT_TRUE(empty_lists.blocks.empty());

    // Inside lists the defaults apply per list: grades becomes the single K500 while the absent
    // cem_types keeps its default.
    const Settings one_list = settings_from(R"({"lists":{"grades":["K500"]}})");
    EXPECT_EQ(one_list.lists.grades, std::vector<std::string>{"K500"});
    EXPECT_EQ(one_list.lists.cem_types, default_lists().cem_types);

    const Settings rows =
        settings_from(R"({"elem_grade":[{"element":"x"}],"blocks":[{"name":"y"}]})");
    EXPECT_EQ(rows.elem_grade.at(0), (ElemGrade{"x", "", ""}));
    EXPECT_EQ(rows.blocks.at(0), (BlockType{"y", "", 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Settings, DefaultTablesAreThoseOfANewProject) {
    const Settings s = default_settings();
    EXPECT_EQ(s.rebar.size(), 12U);
    EXPECT_EQ(s.floors.size(), 9U);
    EXPECT_EQ(s.floors.front(), "رقاب الأعمدة");
    EXPECT_EQ(s.floors.back(), "حائط الشناج");
    EXPECT_EQ(s.elem_grade.size(), 16U);
    EXPECT_EQ(s.elem_grade.at(11), (ElemGrade{"الفلات سلاب", "K350", "عادي"}));
    EXPECT_EQ(s.blocks.size(), 7U);
    EXPECT_EQ(s.blocks.at(6).height, 0.25);
    EXPECT_EQ(s.bm_topx, 0.33);
    EXPECT_EQ(s.lists.tb_types.at(1), "ميدة شداد (Strap)");
    EXPECT_EQ(s.lists.slab_types.at(4), "كابولي / بروز");
}

TEST(Settings, LookupsMatchExactly) {
    Settings s;
    EXPECT_EQ(rebar_kg_per_m(s, 12), 0.888);
    EXPECT_EQ(rebar_kg_per_m(s, 32.0), 6.313);
    EXPECT_EQ(rebar_kg_per_m(s, 13), 0);
    EXPECT_EQ(rebar_kg_per_m(s, std::numeric_limits<double>::quiet_NaN()), 0);
    // With a repeated diameter the first row wins: 1.0, not 2.0.
    s.rebar = {{12, 1.0}, {12, 2.0}};
    EXPECT_EQ(rebar_kg_per_m(s, 12), 1.0);
    s.rebar.clear();
    EXPECT_EQ(rebar_kg_per_m(s, 12), 0);

    const Settings d;
    const ElemGrade* footings = find_elem_grade(d, "القواعد");
    ASSERT_NE(footings, nullptr);
    EXPECT_EQ(footings->grade, "K300");
    EXPECT_EQ(footings->cement, "مقاوم للكبريتات");
    EXPECT_EQ(find_elem_grade(d, "القواعد "), nullptr);
    // The result points into the Settings passed in, so it must not outlive d.
    EXPECT_EQ(find_block_type(d, "أسود 10"), &d.blocks.front());
    EXPECT_EQ(find_block_type(d, "أسود  10"), nullptr);
}

}  // namespace
}  // namespace zorv::model
