/*
 * Keeps a project's floor rows matched to its floor list: a new project gets its rows from the
 * default settings, a rebuild carries old rows over by name, and a check tells whether that
 * rebuild would change anything.
 */
#include "model/project.hpp"

#include <algorithm>

namespace zorv::model {

Project Project::create(std::string name) {
    Project project;
    project.info.name = std::move(name);
    sync_floor_data(project);
    return project;
}

void sync_floor_data(Project& project) {
    std::vector<FloorData> old_rows = std::move(project.info.floor_data);
    std::vector<FloorData> rows;
    rows.reserve(project.settings.floors.size());
    for (const auto& floor : project.settings.floors) {
        const auto old = std::find_if(old_rows.begin(), old_rows.end(),
                                      [&](const FloorData& row) { return row.floor == floor; });
        // Copied, not moved: a floor listed twice finds the same old row again and must get it
        // whole.
        if (old != old_rows.end())
            rows.push_back(*old);
        else
            rows.push_back(FloorData{floor, std::nullopt, std::nullopt, {}});
    }
    project.info.floor_data = std::move(rows);
}

bool floor_data_in_sync(const Project& project) {
    const auto& floors = project.settings.floors;
    const auto& rows = project.info.floor_data;
    if (rows.size() != floors.size()) return false;
    auto row = rows.begin();
    for (auto floor = floors.begin(); floor != floors.end(); ++floor, ++row) {
        // A search that stops short of this floor has met its name earlier, so the floor is a
        // repeat.
        if (row->floor != *floor || std::find(floors.begin(), floor, *floor) != floor) return false;
    }
    return true;
}

}  // namespace zorv::model
