#include "model/project_json.hpp"
#include "store/store.hpp"
#include "text/utf8.hpp"

namespace zorv::store {

namespace {

ProjectRow row_of(const model::Project& project) {
    return ProjectRow{project_display_name(project), project.info.client, project.info.plot_no,
                      model::write_project(project)};
}

}  // namespace

std::string project_display_name(const model::Project& project) {
    if (text::is_blank(project.info.name)) return "مشروع بدون اسم";
    return project.info.name;
}

std::expected<model::Project, StoreError> Store::load_project(std::int64_t id) {
    auto stored = select_project_text(id);
    if (!stored) return std::unexpected(std::move(stored.error()));
    auto project = model::read_project_text(stored->column_text_view(0));
    if (!project) return std::unexpected(StoreError::json(std::move(project.error())));
    return std::move(*project);
}

std::expected<std::int64_t, StoreError> Store::create_project(const model::Project& project) {
    return insert_project_row(row_of(project));
}

std::expected<void, StoreError> Store::save_project(std::int64_t id,
                                                    const model::Project& project) {
    return save_project_row(id, row_of(project));
}

std::expected<std::int64_t, StoreError> Store::duplicate_project(std::int64_t id,
                                                                 std::string_view name) {
    auto project = load_project(id);
    if (!project) return std::unexpected(std::move(project.error()));
    project->info.name = std::string(name);
    return create_project(*project);
}

}  // namespace zorv::store
