#pragma once
#include <cstdint>
#include <string>

#include "json/writer.hpp"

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

// {"id","name","client","plot_no","created_at","updated_at"}
void write_project_meta(json::Writer& writer, const ProjectMeta& meta);

// What a project row stores besides its id and times.
struct ProjectRow {
    std::string name;  // the display name
    std::string client;
    std::string plot_no;
    std::string data;  // the project's compact JSON text
    // model::PROJECT_TEXT_FORM when `data` is already the text a load
    // replies, 0 when that is not known. Stored with the text's digest.
    std::int64_t load_form = 0;
};

}  // namespace zorv::store
