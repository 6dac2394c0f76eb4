#pragma once
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "store/store_error.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace zorv::store {

class Statement;

// How a connection opens its file. Every mode reads a name of the form
// "file:..." as a URI and leaves locking between threads to the caller.
enum class OpenMode {
    read_only,
    read_write,
    create,  // read and write, making the file when it is missing
};

// SQLite's open flags for a mode, for the connections this library opens.
int sqlite_open_flags(OpenMode mode);

// One SQLite connection, closed when the object goes.
class Db {
  public:
    // `path` must not contain a NUL byte (checked by the caller, which knows
    // how to report it).
    [[nodiscard]] static std::expected<Db, StoreError> open(const std::string& path, OpenMode mode);

    Db(Db&& other) noexcept;
    Db& operator=(Db&& other) noexcept;
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    ~Db();

    // Runs fixed SQL text, one statement after another, each in autocommit
    // mode. Only for constant text: values always go through bound parameters.
    [[nodiscard]] std::expected<void, StoreError> execute(std::string_view sql);

    [[nodiscard]] std::expected<Statement, StoreError> prepare(std::string_view sql);

    std::int64_t last_insert_rowid() const;
    std::int64_t changes() const;
    bool in_transaction() const;

  private:
    explicit Db(sqlite3* handle) : handle_(handle) {}
    sqlite3* handle_ = nullptr;
};

// A prepared statement with parameters bound by position (1-based). A bind
// failure is kept and returned by the next step(), so call sites can bind a
// row of values and check once.
class Statement {
  public:
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, std::optional<std::int64_t> value);

    // True when a row is ready, false when the statement has finished.
    [[nodiscard]] std::expected<bool, StoreError> step();
    // Steps a statement that returns no rows.
    [[nodiscard]] std::expected<void, StoreError> run();

    bool column_is_null(int index) const;
    std::int64_t column_int64(int index) const;
    std::string column_text(int index) const;
    // The same text where SQLite holds it, valid until the statement steps
    // again, is reset or goes.
    std::string_view column_text_view(int index) const;
    // A text shown to the user (a name in a list, an audit line): the file
    // may be damaged or foreign, so ill-formed UTF-8 reads as U+FFFD and
    // every reply stays readable. The stored row is left as it is.
    std::string column_display_text(int index) const;

  private:
    friend class Db;
    explicit Statement(sqlite3_stmt* handle) : handle_(handle) {}
    void note_bind(int rc);
    StoreError last_error() const;

    sqlite3_stmt* handle_ = nullptr;
    std::optional<StoreError> bind_error_;
};

// A deferred transaction: "BEGIN DEFERRED" on begin, "COMMIT" on commit();
// left without commit, it is rolled back if SQLite still has it open.
class Transaction {
  public:
    [[nodiscard]] static std::expected<Transaction, StoreError> begin(Db& db);

    Transaction(Transaction&& other) noexcept;
    Transaction& operator=(Transaction&&) = delete;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    [[nodiscard]] std::expected<void, StoreError> commit();

  private:
    explicit Transaction(Db* db) : db_(db) {}
    Db* db_;
};

}  // namespace zorv::store
