#include <array>
#include <string_view>

#include "store/store.hpp"

namespace zorv::store {

namespace {

// Batch n brings a database from user_version n-1 to n. Each batch runs in
// one transaction and its last statement sets the version, so an interrupted
// migration resumes at the first unfinished batch: a column added by a batch
// that did not finish would otherwise be added twice, which SQLite refuses.
constexpr std::array<std::string_view, 4> batches = {
    R"sql(
CREATE TABLE IF NOT EXISTS projects (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    client TEXT NOT NULL DEFAULT '',
    plot_no TEXT NOT NULL DEFAULT '',
    data TEXT NOT NULL,
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS project_versions (
    version_id INTEGER PRIMARY KEY AUTOINCREMENT,
    project_id INTEGER NOT NULL REFERENCES projects(id) ON DELETE CASCADE,
    data TEXT NOT NULL,
    saved_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS ix_versions ON project_versions(project_id, version_id);
PRAGMA user_version = 1;
)sql",
    R"sql(
CREATE TABLE IF NOT EXISTS app_settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);
PRAGMA user_version = 2;
)sql",
    R"sql(
CREATE TABLE IF NOT EXISTS users (
    id INTEGER PRIMARY KEY,
    username TEXT NOT NULL UNIQUE COLLATE NOCASE,
    display_name TEXT NOT NULL,
    pass_hash TEXT NOT NULL,
    role TEXT NOT NULL CHECK (role IN ('admin','engineer','viewer')),
    active INTEGER NOT NULL DEFAULT 1,
    created_at TEXT NOT NULL DEFAULT (datetime('now','localtime'))
);
CREATE TABLE IF NOT EXISTS audit_log (
    id INTEGER PRIMARY KEY,
    at TEXT NOT NULL DEFAULT (datetime('now','localtime')),
    user_id INTEGER REFERENCES users(id),
    action TEXT NOT NULL,
    entity TEXT NOT NULL,
    entity_id TEXT,
    details TEXT
);
PRAGMA user_version = 3;
)sql",
    // The load form of a row's text (model::PROJECT_TEXT_FORM) and the
    // digest of the text it was set for; 0 when not known: rows stored
    // before load the full way.
    R"sql(
ALTER TABLE projects ADD COLUMN load_form INTEGER NOT NULL DEFAULT 0;
ALTER TABLE projects ADD COLUMN load_digest INTEGER NOT NULL DEFAULT 0;
PRAGMA user_version = 4;
)sql",
};

}  // namespace

std::expected<void, StoreError> Store::migrate_from(std::int64_t version) {
    // A negative version is a damaged header; it is treated as a new file.
    const std::int64_t done = version < 0 ? 0 : version;
    static_assert(batches.size() == SCHEMA_VERSION);
    for (std::int64_t batch = done; batch < SCHEMA_VERSION; ++batch) {
        auto transaction = Transaction::begin(db_);
        if (!transaction) return std::unexpected(std::move(transaction.error()));
        if (auto ran = db_.execute(batches[static_cast<std::size_t>(batch)]); !ran) {
            return std::unexpected(std::move(ran.error()));
        }
        if (auto committed = transaction->commit(); !committed) return committed;
    }
    return {};
}

}  // namespace zorv::store
