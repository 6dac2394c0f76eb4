#pragma once
#include <optional>
#include <string>

#include "accounts/records.hpp"
#include "app/guarded.hpp"
#include "store/store.hpp"

namespace zorv::app {

// What every command shares for the whole run. Each member has its own lock,
// and no command holds two of them at once.
struct AppState {
    explicit AppState(store::Store store, std::string path)
        : db_path(std::move(path)), db(std::move(store)) {}

    const std::string db_path;  // display form of the database file's path
    Guarded<store::Store> db;   // taken through lock_db-style calls: db.with(...)
    Guarded<std::optional<accounts::SessionUser>> session;
    Guarded<std::optional<std::string>> pending_open;      // a project document to open
    Guarded<std::optional<std::string>> pending_cad_send;  // a CAD export folder handed over
};

}  // namespace zorv::app
