/*
 * Runs SQLite's online backup between two connections opened for the purpose. A CopyEnd owns one
 * connection and closes it; copy_database ties two of them to a Backup and steps until SQLite
 * reports the end, asking steps_again after every other answer whether to go on. Both ends must
 * outlive the copy, since the backup handle works on their connections until it is finished.
 */
#include "store/backup_copy.hpp"

#include <sqlite3.h>

#include <chrono>
#include <thread>
#include <utility>

namespace zorv::store {

std::expected<CopyEnd, StoreError> CopyEnd::open(const std::string& uri, OpenMode mode) {
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(uri.c_str(), &handle, sqlite_open_flags(mode), nullptr);
    if (rc != SQLITE_OK) {
        // A failed open can still yield a handle; its message has to be read before the close,
        // which frees the handle.
        StoreError error = StoreError::sqlite(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc));
        sqlite3_close(handle);
        return std::unexpected(std::move(error));
    }
    return CopyEnd(handle);
}

CopyEnd::CopyEnd(CopyEnd&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

// A moved-from end holds null, which sqlite3_close_v2 takes as a no-op.
CopyEnd::~CopyEnd() {
    sqlite3_close_v2(handle_);
}

std::expected<void, StoreError> CopyEnd::execute(std::string_view sql) {
    const std::string text(sql);
    if (sqlite3_exec(handle_, text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return std::unexpected(StoreError::sqlite(sqlite3_errmsg(handle_)));
    return {};
}

namespace {

// The backup object, finished on every path.
class Backup {
  public:
    Backup(CopyEnd& from, CopyEnd& to)
        : to_(to), handle_(sqlite3_backup_init(to.handle(), "main", from.handle(), "main")) {}
    Backup(const Backup&) = delete;
    Backup& operator=(const Backup&) = delete;
    ~Backup() { sqlite3_backup_finish(handle_); }

    sqlite3_backup* handle() const { return handle_; }
    // Why the backup could not start: the reason is left on the target.
    StoreError start_error() const { return StoreError::sqlite(sqlite3_errmsg(to_.handle())); }

  private:
    CopyEnd& to_;
    sqlite3_backup* handle_;
};

bool steps_again(int rc, const CopySteps& steps, int& busy_waited) {
    // Extended codes keep the primary one in the low byte: SQLITE_BUSY_SNAPSHOT, 517, becomes 5,
    // SQLITE_BUSY.
    const int primary = rc & 0xFF;
    if (!steps.busy_waits)
        return primary == SQLITE_OK || primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    if (primary == SQLITE_OK) return true;
    // The count spans the whole copy and a good step does not reset it: with busy_waits at 2, two
    // BUSY answers cost 200 ms and the third ends the copy.
    if (primary != SQLITE_BUSY || busy_waited >= *steps.busy_waits) return false;
    ++busy_waited;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return true;
}

}  // namespace

std::expected<void, StoreError> copy_database(CopyEnd& from, CopyEnd& to, const CopySteps& steps) {
    Backup backup(from, to);
    if (backup.handle() == nullptr) return std::unexpected(backup.start_error());
    int busy_waited = 0;
    for (;;) {
        const int rc = sqlite3_backup_step(backup.handle(), steps.pages_per_step);
        // Leaving before SQLITE_DONE makes ~Backup finish an incomplete copy, which SQLite rolls
        // back on the target.
        if (rc == SQLITE_DONE) return {};
        if (!steps_again(rc, steps, busy_waited))
            return std::unexpected(StoreError::sqlite(sqlite3_errstr(rc)));
    }
}

}  // namespace zorv::store
