#pragma once
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/project.hpp"
#include "store/project_meta.hpp"
#include "store/sqlite.hpp"
#include "store/store_error.hpp"

namespace zorv::store {

// Schema version kept in PRAGMA user_version: 1 project tables, 2 settings,
// 3 accounts and audit log, 4 the load form of a project's text.
inline constexpr std::int64_t SCHEMA_VERSION = 4;

// Earlier contents kept per project.
inline constexpr std::int64_t VERSIONS_KEPT = 20;

// The list name of a project: info.name as it is when it holds anything but
// white space, else "مشروع بدون اسم".
std::string project_display_name(const model::Project& project);

// The one handle to the program's database. Not thread-safe: the caller
// serialises every use (the application's database lock).
class Store {
  public:
    // Opens (creating when missing) and migrates the database. A database of
    // a newer schema is refused before anything is written to it.
    [[nodiscard]] static std::expected<Store, StoreError> open(const std::filesystem::path& path);

    // Brings the open database to SCHEMA_VERSION.
    [[nodiscard]] std::expected<void, StoreError> migrate();

    [[nodiscard]] std::expected<std::optional<std::string>, StoreError> get_setting(
        std::string_view key);
    // A value inserts or replaces the key; none deletes it.
    [[nodiscard]] std::expected<void, StoreError> set_setting(
        std::string_view key, std::optional<std::string_view> value);

    // Projects (projects.cpp). Stored as the compact JSON of write_project;
    // a stored text that does not read back is a Json error with the
    // reader's message and position.
    [[nodiscard]] std::expected<model::Project, StoreError> load_project(std::int64_t id);
    // The text a load replies: write_project of the stored project with its
    // floor data synced. A row marked as stored in that form (load_form
    // model::PROJECT_TEXT_FORM, load_digest its text's) is still read in
    // full, so a damaged text fails as on the full way, and is then replied
    // as it is stored.
    [[nodiscard]] std::expected<std::string, StoreError> load_project_json(std::int64_t id);
    [[nodiscard]] std::expected<std::int64_t, StoreError> create_project(
        const model::Project& project);
    // Writes nothing when the project's JSON is unchanged (see save_project_row).
    [[nodiscard]] std::expected<void, StoreError> save_project(std::int64_t id,
                                                               const model::Project& project);
    // A new project with the stored one's content and `name` (taken as given)
    // as its info.name.
    [[nodiscard]] std::expected<std::int64_t, StoreError> duplicate_project(std::int64_t id,
                                                                            std::string_view name);

    // Project rows at the level of their stored text (project_rows.cpp).
    [[nodiscard]] std::expected<std::vector<ProjectMeta>, StoreError> list_projects();
    [[nodiscard]] std::expected<void, StoreError> delete_project(std::int64_t id);
    [[nodiscard]] std::expected<std::int64_t, StoreError> insert_project_row(const ProjectRow& row);
    // Writes nothing when `row.data` equals the stored text byte for byte,
    // but the load form when `row` knows it and the stored row does not;
    // otherwise snapshots the old text, keeps the newest VERSIONS_KEPT
    // snapshots and updates the row, all in one transaction.
    [[nodiscard]] std::expected<void, StoreError> save_project_row(std::int64_t id,
                                                                   const ProjectRow& row);
    [[nodiscard]] std::expected<std::string, StoreError> load_project_text(std::int64_t id);
    // The query of a row's stored text, standing on it (column 0, read in
    // place; columns 1 and 2 its load form and digest), or NotFound. A text
    // of megabytes is read and compared where SQLite holds it, without a
    // copy.
    [[nodiscard]] std::expected<Statement, StoreError> select_project_text(std::int64_t id);

    // Project documents (project_files.cpp). Export writes the stored
    // project as a .zvproj document at `path`; import stores a document's
    // project as a new project and answers its id.
    [[nodiscard]] std::expected<void, StoreError> export_project_file(
        std::int64_t id, const std::filesystem::path& path);
    [[nodiscard]] std::expected<std::int64_t, StoreError> import_project_file(
        const std::filesystem::path& path);

    // The connection, for the account operations that share it.
    Db& db() { return db_; }

  private:
    explicit Store(Db db) : db_(std::move(db)) {}
    [[nodiscard]] std::expected<void, StoreError> migrate_from(std::int64_t version);

    Db db_;
};

}  // namespace zorv::store
