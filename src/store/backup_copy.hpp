#pragma once
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "store/sqlite.hpp"
#include "store/store_error.hpp"

struct sqlite3;

namespace zorv::store {

// One end of a copy with SQLite's online backup: a connection of its own,
// opened for the length of one backup or restore and closed when it goes.
class CopyEnd {
  public:
    // `uri` from sqlite_file_uri.
    [[nodiscard]] static std::expected<CopyEnd, StoreError> open(const std::string& uri,
                                                                 OpenMode mode);

    CopyEnd(CopyEnd&& other) noexcept;
    CopyEnd& operator=(CopyEnd&&) = delete;
    CopyEnd(const CopyEnd&) = delete;
    CopyEnd& operator=(const CopyEnd&) = delete;
    ~CopyEnd();

    // Runs fixed SQL text on this connection.
    [[nodiscard]] std::expected<void, StoreError> execute(std::string_view sql);

    sqlite3* handle() const { return handle_; }

  private:
    explicit CopyEnd(sqlite3* handle) : handle_(handle) {}
    sqlite3* handle_;
};

// How a copy steps through the pages.
struct CopySteps {
    int pages_per_step = 0;
    // None: a BUSY or LOCKED answer is followed by the next step at once,
    // with no limit. A number: that many BUSY answers are waited out for 100
    // milliseconds each, the next one ends the copy, and LOCKED ends it at once.
    std::optional<int> busy_waits;
};

// Copies the whole database "main" of `from` over the database "main" of
// `to`. The copy is one write transaction of `to`: when it fails, `to` is
// left as it was. The error is SQLite's description of the failing answer.
[[nodiscard]] std::expected<void, StoreError> copy_database(CopyEnd& from, CopyEnd& to,
                                                            const CopySteps& steps);

}  // namespace zorv::store
