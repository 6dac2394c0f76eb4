/*
 * Reads and writes the rows of the projects table, taking content as a ready ProjectRow and never
 * parsing its text. Saving is the only operation here with several writes: inside one transaction
 * it compares the texts, keeps the old one as a version, prunes old versions and updates the row.
 * select_project_text is the shared look-up for saving and loading, and it turns a missing row
 * into a not-found error. A row's load form and digest are written together, so that a reader can
 * tell whether the mark belongs to the text.
 */
#include "store/clock.hpp"
#include "store/store.hpp"
#include "store/text_digest.hpp"

namespace zorv::store {

namespace {

// The digest stored with a row's load form; none when the form is not known.
std::int64_t load_digest(const ProjectRow& row) {
    return row.load_form == 0 ? 0 : text_digest(row.data);
}

}  // namespace

std::expected<std::vector<ProjectMeta>, StoreError> Store::list_projects() {
    // The id settles the order of projects changed within the same second, newest first.
    auto statement = db_.prepare(
        "SELECT id, name, client, plot_no, created_at, updated_at FROM projects "
        "ORDER BY updated_at DESC, id DESC");
    if (!statement) return std::unexpected(std::move(statement.error()));
    std::vector<ProjectMeta> projects;
    while (true) {
        auto row = statement->step();
        if (!row) return std::unexpected(std::move(row.error()));
        // A step without a row is the normal end; an empty table gives an empty list.
        if (!*row) return projects;
        projects.push_back(ProjectMeta{
            .id = statement->column_int64(0),
            .name = statement->column_display_text(1),
            .client = statement->column_display_text(2),
            .plot_no = statement->column_display_text(3),
            .created_at = statement->column_int64(4),
            .updated_at = statement->column_int64(5),
        });
    }
}

std::expected<void, StoreError> Store::delete_project(std::int64_t id) {
    // The project's versions go with it: ON DELETE CASCADE, foreign keys on.
    auto statement = db_.prepare("DELETE FROM projects WHERE id = ?1");
    if (!statement) return std::unexpected(std::move(statement.error()));
    if (auto ran = statement->bind(1, id).run(); !ran) return ran;
    // Deleting an id that does not exist is no SQL error, so the count of changed rows has to
    // reveal it.
    if (db_.changes() == 0) return std::unexpected(StoreError::not_found(id));
    return {};
}

std::expected<std::int64_t, StoreError> Store::insert_project_row(const ProjectRow& row) {
    // One reading of the clock is bound to ?5, which fills both created_at and updated_at, so a
    // new row starts with equal times.
    const std::int64_t now = unix_now();
    auto statement = db_.prepare(
        "INSERT INTO projects(name, client, plot_no, data, created_at, updated_at, load_form, "
        "load_digest) VALUES (?1, ?2, ?3, ?4, ?5, ?5, ?6, ?7)");
    if (!statement) return std::unexpected(std::move(statement.error()));
    statement->bind(1, row.name).bind(2, row.client).bind(3, row.plot_no).bind(4, row.data);
    statement->bind(5, now).bind(6, row.load_form).bind(7, load_digest(row));
    if (auto ran = statement->run(); !ran) {
        return std::unexpected(std::move(ran.error()));
    }
    return db_.last_insert_rowid();
}

std::expected<void, StoreError> Store::save_project_row(std::int64_t id, const ProjectRow& row) {
    // Comparison and writes share the transaction, so the text kept as a version is the one the
    // update replaces.
    auto transaction = Transaction::begin(db_);
    if (!transaction) return std::unexpected(std::move(transaction.error()));

    std::string old_text;
    // Holds the stored load form only when the texts are equal; an empty optional means the
    // content changed, which a plain 0 could not say.
    std::optional<std::int64_t> unchanged_form;
    {
        // The statement lives only in this block and its text view with it, so an old text needed
        // later is copied out.
        auto stored = select_project_text(id);
        if (!stored) return std::unexpected(std::move(stored.error()));
        if (stored->column_text_view(0) == row.data)
            unchanged_form = stored->column_int64(1);
        else
            old_text = stored->column_text(0);
    }
    // Equal text adds no version and leaves name, client and plot_no alone. A form of 0 in `row`
    // does not clear a mark already stored.
    if (unchanged_form) {
        // Unchanged content: updated_at stays, and only a load form learnt
        // now is written, once (a row stored before the mark existed).
        if (row.load_form == 0 || *unchanged_form == row.load_form) return {};
        auto mark =
            db_.prepare("UPDATE projects SET load_form = ?2, load_digest = ?3 WHERE id = ?1");
        if (!mark) return std::unexpected(std::move(mark.error()));
        mark->bind(1, id).bind(2, row.load_form).bind(3, load_digest(row));
        if (auto ran = mark->run(); !ran) return ran;
        return transaction->commit();
    }

    const std::int64_t now = unix_now();
    // Keeps the text being replaced; saved_at is the time of its replacement, the same value as
    // the row's new updated_at.
    auto snapshot =
        db_.prepare("INSERT INTO project_versions(project_id, data, saved_at) VALUES (?1, ?2, ?3)");
    if (!snapshot) return std::unexpected(std::move(snapshot.error()));
    if (auto ran = snapshot->bind(1, id).bind(2, old_text).bind(3, now).run(); !ran) return ran;

    // Runs after the insert, so the new version counts toward the limit. With a limit of 3 and ids
    // 4, 7, 8 and 9, id 4 goes.
    auto prune = db_.prepare(
        "DELETE FROM project_versions WHERE project_id = ?1 AND version_id NOT IN\n"
        "               (SELECT version_id FROM project_versions WHERE project_id = ?1 "
        "ORDER BY version_id DESC LIMIT ?2)");
    if (!prune) return std::unexpected(std::move(prune.error()));
    if (auto ran = prune->bind(1, id).bind(2, VERSIONS_KEPT).run(); !ran) return ran;

    auto update = db_.prepare(
        "UPDATE projects SET name = ?2, client = ?3, plot_no = ?4, data = ?5, updated_at = ?6, "
        "load_form = ?7, load_digest = ?8 WHERE id = ?1");
    if (!update) return std::unexpected(std::move(update.error()));
    update->bind(1, id).bind(2, row.name).bind(3, row.client).bind(4, row.plot_no);
    update->bind(5, row.data).bind(6, now).bind(7, row.load_form).bind(8, load_digest(row));
    if (auto ran = update->run(); !ran) return ran;

    // Every failure above returns before this commit.
    return transaction->commit();
}

std::expected<std::string, StoreError> Store::load_project_text(std::int64_t id) {
    auto stored = select_project_text(id);
    if (!stored) return std::unexpected(std::move(stored.error()));
    return stored->column_text(0);
}

// Returns the statement standing on its row, with text, form and digest in columns 0, 1 and 2.
// Views of the text hold only while the statement lives and is not stepped again.
std::expected<Statement, StoreError> Store::select_project_text(std::int64_t id) {
    auto statement = db_.prepare("SELECT data, load_form, load_digest FROM projects WHERE id = ?1");
    if (!statement) return std::unexpected(std::move(statement.error()));
    auto row = statement->bind(1, id).step();
    if (!row) return std::unexpected(std::move(row.error()));
    if (!*row) return std::unexpected(StoreError::not_found(id));
    return statement;
}

}  // namespace zorv::store
