/*
 * Wraps a SQLite connection, its statements and a transaction in move-only owners that release
 * their handle on destruction and hand SQLite failures back as StoreError values. A Db comes from
 * open and makes each Statement through prepare; values are then bound, step moves to a row, and
 * the column readers apply to that row. Transaction owns no handle: it borrows a Db and runs
 * BEGIN, COMMIT or ROLLBACK through it.
 */
#include "store/sqlite.hpp"

#include <sqlite3.h>

#include <utility>

#include "text/utf8.hpp"

namespace zorv::store {

namespace {

StoreError error_of(sqlite3* handle, int rc) {
    // Without a connection (open failed before one existed) only the code's text is known.
    if (handle == nullptr) return StoreError::sqlite(sqlite3_errstr(rc));
    // The message belongs to the latest call on the connection, so it has to be fetched before
    // another call replaces it.
    return StoreError::sqlite(sqlite3_errmsg(handle));
}

}  // namespace

int sqlite_open_flags(OpenMode mode) {
    constexpr int always = SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    switch (mode) {
        case OpenMode::read_only:
            return SQLITE_OPEN_READONLY | always;
        case OpenMode::read_write:
            return SQLITE_OPEN_READWRITE | always;
        case OpenMode::create:
            return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | always;
    }
    // Reaching this is undefined behaviour, so a new OpenMode needs its own case above.
    std::unreachable();
}

std::expected<Db, StoreError> Db::open(const std::string& path, OpenMode mode) {
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &handle, sqlite_open_flags(mode), nullptr);
    if (rc != SQLITE_OK) {
        // The message lives in the handle, so it is copied out before the close. SQLite usually
        // supplies a handle even when opening fails, and that handle must still be closed; closing
        // null does nothing.
        StoreError error = error_of(handle, rc);
        sqlite3_close(handle);
        return std::unexpected(std::move(error));
    }
    // From here on result codes may be extended ones, so a test for a primary code such as
    // SQLITE_BUSY would have to mask with 0xFF.
    sqlite3_extended_result_codes(handle, 1);
    return Db(handle);
}

Db::Db(Db&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

Db& Db::operator=(Db&& other) noexcept {
    if (this != &other) {
        // The old connection is closed first, which is why self-assignment must be ruled out
        // above.
        sqlite3_close_v2(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

Db::~Db() {
    // The _v2 form lets a statement that outlives the connection still be
    // finalized later instead of leaking the connection.
    sqlite3_close_v2(handle_);
}

std::expected<void, StoreError> Db::execute(std::string_view sql) {
    // sqlite3_exec needs a terminating NUL, which a string_view does not promise.
    const std::string text(sql);
    // Rows are discarded for want of a callback. Execution stops at the first failing statement,
    // and what earlier ones committed stays.
    const int rc = sqlite3_exec(handle_, text.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return std::unexpected(error_of(handle_, rc));
    return {};
}

std::expected<Statement, StoreError> Db::prepare(std::string_view sql) {
    sqlite3_stmt* handle = nullptr;
    // Only the first statement in the text is compiled. On failure SQLite leaves the handle null,
    // so there is nothing to finalize.
    const int rc =
        sqlite3_prepare_v2(handle_, sql.data(), static_cast<int>(sql.size()), &handle, nullptr);
    if (rc != SQLITE_OK) return std::unexpected(error_of(handle_, rc));
    return Statement(handle);
}

std::int64_t Db::last_insert_rowid() const {
    return sqlite3_last_insert_rowid(handle_);
}

// Counts the rows of the latest INSERT, UPDATE or DELETE; a SELECT or BEGIN in between leaves the
// earlier count standing.
std::int64_t Db::changes() const {
    return sqlite3_changes64(handle_);
}

bool Db::in_transaction() const {
    // Autocommit is off exactly while an explicit transaction is open.
    return sqlite3_get_autocommit(handle_) == 0;
}

Statement::Statement(Statement&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), bind_error_(std::move(other.bind_error_)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
        bind_error_ = std::move(other.bind_error_);
    }
    return *this;
}

Statement::~Statement() {
    sqlite3_finalize(handle_);
}

StoreError Statement::last_error() const {
    // The connection is recovered from the statement itself, so a moved-from Statement must not
    // get here.
    return StoreError::sqlite(sqlite3_errmsg(sqlite3_db_handle(handle_)));
}

void Statement::note_bind(int rc) {
    // The first failure wins: if parameter 9 is out of range and a later bind fails too, step
    // reports the one for 9.
    if (rc != SQLITE_OK && !bind_error_) bind_error_ = last_error();
}

Statement& Statement::bind(int index, std::int64_t value) {
    note_bind(sqlite3_bind_int64(handle_, index, value));
    return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's text may go
    // before step.
    note_bind(sqlite3_bind_text64(handle_, index, text.data(), text.size(), SQLITE_TRANSIENT,
                                  SQLITE_UTF8));
    return *this;
}

Statement& Statement::bind(int index, std::optional<std::int64_t> value) {
    if (value) return bind(index, *value);
    note_bind(sqlite3_bind_null(handle_, index));
    return *this;
}

std::expected<bool, StoreError> Statement::step() {
    // The error is copied, not moved out, so further steps keep failing instead of running with a
    // missing value.
    if (bind_error_) return std::unexpected(*bind_error_);
    const int rc = sqlite3_step(handle_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    return std::unexpected(last_error());
}

std::expected<void, StoreError> Statement::run() {
    // One step is enough to complete a statement without rows; if a row does come, it is ignored
    // and counts as success.
    auto stepped = step();
    if (!stepped) return std::unexpected(std::move(stepped.error()));
    return {};
}

// Ask this before reading the column as text: after a conversion SQLite no longer defines the
// reported type.
bool Statement::column_is_null(int index) const {
    return sqlite3_column_type(handle_, index) == SQLITE_NULL;
}

// Columns count from 0, unlike bind's parameters, and need a step that returned true. NULL reads
// as 0.
std::int64_t Statement::column_int64(int index) const {
    return sqlite3_column_int64(handle_, index);
}

std::string Statement::column_text(int index) const {
    return std::string(column_text_view(index));
}

std::string_view Statement::column_text_view(int index) const {
    // The text first: asking for it may convert the value, which sets its size.
    const auto* text = sqlite3_column_text(handle_, index);
    const int size = sqlite3_column_bytes(handle_, index);
    // NULL comes back as an empty view, the same as an empty text; column_is_null tells them
    // apart.
    if (text == nullptr) return {};
    return std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

std::string Statement::column_display_text(int index) const {
    std::string stored = column_text(index);
    if (text::is_valid_utf8(stored)) return stored;
    return text::with_replacement_characters(stored);
}

std::expected<Transaction, StoreError> Transaction::begin(Db& db) {
    // DEFERRED takes no lock yet, so a busy database shows up at the first read or write inside
    // the transaction.
    if (auto begun = db.execute("BEGIN DEFERRED"); !begun) {
        return std::unexpected(std::move(begun.error()));
    }
    // The address is kept, so the Db must neither move nor go while the Transaction lives.
    return Transaction(&db);
}

Transaction::Transaction(Transaction&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Transaction::~Transaction() {
    // Some failures (a full disk, for one) end the transaction inside SQLite already.
    if (db_ != nullptr && db_->in_transaction()) (void)db_->execute("ROLLBACK");
}

std::expected<void, StoreError> Transaction::commit() {
    auto committed = db_->execute("COMMIT");
    // Clearing the pointer disarms the destructor, so commit must not be called again after
    // success. After a failure such as SQLITE_BUSY it stays set, and the destructor rolls back
    // what is still open.
    if (committed) db_ = nullptr;
    return committed;
}

}  // namespace zorv::store
