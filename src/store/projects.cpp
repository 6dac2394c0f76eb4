/*
 * Converts between projects and their stored rows. Creating and saving go through row_of, which
 * writes the text and decides its load form; loading goes through read_stored. load_project_json
 * can then reply with the stored bytes themselves when mark and digest match, and otherwise syncs
 * the floor data and writes the text anew.
 */
#include "model/project_json.hpp"
#include "store/store.hpp"
#include "store/text_digest.hpp"
#include "text/utf8.hpp"

namespace zorv::store {

namespace {

// A written project reads back to itself, so its text is what a load
// replies once loading has no floor rows to sync.
ProjectRow row_of(const model::Project& project) {
    // The name column gets the display name, while the text keeps the project's own name even when
    // blank.
    return ProjectRow{project_display_name(project), project.info.client, project.info.plot_no,
                      model::write_project(project),
                      model::floor_data_in_sync(project) ? model::PROJECT_TEXT_FORM : 0};
}

// The text of select_project_text is the load reply: marked in the current
// form, for these very bytes.
bool stored_in_load_form(const Statement& stored) {
    // The digest catches a text that was changed while its old mark stayed in the row.
    return stored.column_int64(1) == model::PROJECT_TEXT_FORM &&
           stored.column_int64(2) == text_digest(stored.column_text_view(0));
}

[[nodiscard]] std::expected<model::Project, StoreError> read_stored(std::string_view text) {
    auto project = model::read_project_text(text);
    if (!project) return std::unexpected(StoreError::json(std::move(project.error())));
    return std::move(*project);
}

}  // namespace

std::string project_display_name(const model::Project& project) {
    if (text::is_blank(project.info.name)) return "مشروع بدون اسم";
    return project.info.name;
}

std::expected<model::Project, StoreError> Store::load_project(std::int64_t id) {
    auto stored = select_project_text(id);
    if (!stored) return std::unexpected(std::move(stored.error()));
    return read_stored(stored->column_text_view(0));
}

std::expected<std::string, StoreError> Store::load_project_json(std::int64_t id) {
    auto stored = select_project_text(id);
    if (!stored) return std::unexpected(std::move(stored.error()));
    const std::string_view text = stored->column_text_view(0);
    // Parsed even when the stored bytes will be the reply, so an unreadable text gives an error
    // and is not passed on.
    auto project = read_stored(text);
    if (!project) return std::unexpected(std::move(project.error()));
    if (stored_in_load_form(*stored)) return std::string(text);
    // Changes only the loaded copy; the row is not written back.
    model::sync_floor_data(*project);
    return model::write_project(*project);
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
    // Only the name differs. The copy gets its own id and times and starts without versions.
    project->info.name = std::string(name);
    return create_project(*project);
}

}  // namespace zorv::store
