#include <gtest/gtest.h>

#include "model/project_json.hpp"

namespace zorv::model {
namespace {

FloorData row(std::string floor, std::optional<double> area, std::string note = {}) {
    return {std::move(floor), area, std::nullopt, std::move(note)};
}

TEST(FloorData, SyncFollowsTheFloorList) {
    const struct {
        std::vector<std::string> floors;
        std::vector<FloorData> old_rows;
        std::vector<FloorData> expected;
    } cases[] = {
        {{"A", "B"},
         {row("B", 100, "n"), row("C", 50)},
         {row("A", std::nullopt), row("B", 100, "n")}},
        {{"A "}, {row("A", 10)}, {row("A ", std::nullopt)}},
        {{"A", "A"}, {row("A", 10), row("A", 20)}, {row("A", 10), row("A", 10)}},
        {{}, {row("A", 10)}, {}},
        {{"", "B"}, {}, {row("", std::nullopt), row("B", std::nullopt)}},
    };
    for (const auto& c : cases) {
        Project project;
        project.settings.floors = c.floors;
        project.info.floor_data = c.old_rows;
        sync_floor_data(project);
        EXPECT_EQ(project.info.floor_data, c.expected);
    }
}

TEST(FloorData, NewProjectHasARowPerDefaultFloor) {
    const Project project = Project::create("برج");
    EXPECT_EQ(project.info.name, "برج");
    ASSERT_EQ(project.info.floor_data.size(), 9U);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(project.info.floor_data[i].floor, project.settings.floors[i]);
        EXPECT_FALSE(project.info.floor_data[i].area);
    }
    auto again = read_project_text(write_project(project));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, project);
}

TEST(FloorData, ReadingNeverTouchesFloorRows) {
    auto project = read_project_text(R"({"info":{"floor_data":[{"floor":"X","area":120}]}})");
    ASSERT_TRUE(project);
    ASSERT_EQ(project->info.floor_data.size(), 1U);
    EXPECT_EQ(project->info.floor_data[0], row("X", 120.0));
}

}  // namespace
}  // namespace zorv::model
