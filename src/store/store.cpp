#include "store/store.hpp"

namespace zorv::store {

namespace {

[[nodiscard]] std::expected<std::int64_t, StoreError> read_user_version(Db& db) {
    auto statement = db.prepare("PRAGMA user_version");
    if (!statement) return std::unexpected(std::move(statement.error()));
    auto row = statement->step();
    if (!row) return std::unexpected(std::move(row.error()));
    return *row ? statement->column_int64(0) : 0;
}

}  // namespace

std::expected<Store, StoreError> Store::open(const std::filesystem::path& path) {
    const std::string& name = path.native();
    // SQLite would read the name only up to the NUL and open another file.
    if (name.find('\0') != std::string::npos) {
        return std::unexpected(StoreError::sqlite("file name contains a NUL character"));
    }
    auto db = Db::open(name, OpenMode::create);
    if (!db) return std::unexpected(std::move(db.error()));

    // The version is read before the journal mode is switched, so a database
    // of a newer program is refused without a byte of it changing.
    auto version = read_user_version(*db);
    if (!version) return std::unexpected(std::move(version.error()));
    if (*version > SCHEMA_VERSION) return std::unexpected(StoreError::newer_database(*version));

    // The page cache has room for the largest project's text (a 50,000-row
    // project is 26 MB): a load or an unchanged save then reads its row from
    // memory, not page by page from the file. Pages are held only once read.
    if (auto pragmas = db->execute(
            "PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON; PRAGMA cache_size=-65536;");
        !pragmas) {
        return std::unexpected(std::move(pragmas.error()));
    }
    Store store(std::move(*db));
    if (auto migrated = store.migrate(); !migrated) {
        return std::unexpected(std::move(migrated.error()));
    }
    return store;
}

std::expected<void, StoreError> Store::migrate() {
    auto version = read_user_version(db_);
    if (!version) return std::unexpected(std::move(version.error()));
    if (*version > SCHEMA_VERSION) return std::unexpected(StoreError::newer_database(*version));
    return migrate_from(*version);
}

}  // namespace zorv::store
