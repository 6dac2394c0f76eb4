#pragma once
#include <cstdint>
#include <string>

namespace zorv::store {

// One row of the project list.
struct ProjectMeta {
    std::int64_t id = 0;
    std::string name;
    std::string client;
    std::string plot_no;
    std::int64_t created_at = 0;  // Unix seconds
    std::int64_t updated_at = 0;  // Unix seconds of the last content change

    bool operator==(const ProjectMeta&) const = default;
};

// What a project row stores besides its id and times.
struct ProjectRow {
    std::string name;  // the display name
    std::string client;
    std::string plot_no;
    std::string data;  // the project's compact JSON text
};

}  // namespace zorv::store
