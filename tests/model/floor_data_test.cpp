/*
 * Checks how a project's floor_data rows follow settings.floors: sync_floor_data brings the rows
 * in line with the list, and floor_data_in_sync tells whether they already are. Shared cases from
 * a fixture file go through the project reader to become typed rows, are synced and then compared.
 * Other tests show that a new project starts with matching rows and that reading alone changes
 * none.
 */
#include <gtest/gtest.h>

#include <set>

#include "json/value.hpp"
#include "model/project_json.hpp"
#include "platform/files.hpp"

namespace zorv::model {
namespace {

FloorData row(std::string floor, std::optional<double> area, std::string note = {}) {
    return {std::move(floor), area, std::nullopt, std::move(note)};
}

// The cases are shared with the page's tests, which follow the same rule
// when the floor list is edited.
TEST(FloorData, SyncFollowsTheFloorList) {
    const auto text = platform::read_file(ZORV_FIXTURES "/floor_rows.json", 1 << 20);
    ASSERT_TRUE(text) << text.error();
    const auto fixture = json::parse_value(*text);
    ASSERT_TRUE(fixture);
    const json::Value* cases = fixture->find("cases");
    ASSERT_TRUE(cases);
    ASSERT_FALSE(cases->items().empty());
    for (const json::Value& c : cases->items()) {
        const auto rows_of = [&](std::string_view key) {
            // Wraps the case's rows in a minimal project so that they pass through the project
            // reader. A failed read is reported and gives no rows. The case must hold the key,
            // since the result of find is dereferenced.
            auto project = read_project_value(json::Value::object(
                {{"info", json::Value::object({{"floor_data", *c.find(key)}})}}));
            EXPECT_TRUE(project) << project.error();
            return project ? project->info.floor_data : std::vector<FloorData>{};
        };
        Project project;
        // The floors of a fresh Project must not mix with those of the case.
        project.settings.floors.clear();
        for (const json::Value& floor : c.find("floors")->items())
            project.settings.floors.push_back(floor.as_string());
        project.info.floor_data = rows_of("before");
        const bool was_in_sync = floor_data_in_sync(project);
        // This copy and the answer above are taken before the sync, so the answer can be held
        // against what the sync really changed.
        const Project before = project;
        sync_floor_data(project);
        EXPECT_EQ(project.info.floor_data, rows_of("after")) << c.find("name")->as_string();
        // In sync only when syncing changes nothing (a repeated name never is).
        EXPECT_FALSE(was_in_sync && !(project == before)) << c.find("name")->as_string();
        const auto& floors = project.settings.floors;
        // A set drops equal names, so floors A, A give a size of 1 against 2. Such a project stays
        // out of sync even after syncing.
        const bool repeats = std::set(floors.begin(), floors.end()).size() != floors.size();
        EXPECT_EQ(floor_data_in_sync(project), !repeats) << c.find("name")->as_string();
    }
}

TEST(FloorData, InSyncOnlyWithARowPerFloorInOrder) {
    struct Case {
        std::string_view name;
        std::vector<std::string> floors;
        std::vector<FloorData> rows;
        bool in_sync;
    };
    const Case cases[] = {
        {"none", {}, {}, true},
        {"a row per floor, figures kept", {"A", "B"}, {row("A", 1.0, "n"), row("B", {})}, true},
        {"a row missing", {"A", "B"}, {row("A", {})}, false},
        {"a row too many", {"A"}, {row("A", {}), row("B", {})}, false},
        {"out of order", {"A", "B"}, {row("B", {}), row("A", {})}, false},
        {"another name", {"A"}, {row("A ", {})}, false},
        {"a name twice, rows alike", {"A", "A"}, {row("A", {}), row("A", {})}, false},
    };
    for (const auto& c : cases) {
        Project project;
        project.settings.floors = c.floors;
        project.info.floor_data = c.rows;
        EXPECT_EQ(floor_data_in_sync(project), c.in_sync) << c.name;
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
    // A round trip through text must give an equal project, unset areas included.
    auto again = read_project_text(write_project(project));
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, project);
}

TEST(FloorData, ReadingNeverTouchesFloorRows) {
    auto project = read_project_text(R"({"info":{"floor_data":[{"floor":"X","area":120}]}})");
    ASSERT_TRUE(project);
    // The reader adds no rows for other floors; bringing rows in line is a separate call to
    // sync_floor_data.
    ASSERT_EQ(project->info.floor_data.size(), 1U);
    EXPECT_EQ(project->info.floor_data[0], row("X", 120.0));
}

}  // namespace
}  // namespace zorv::model
