#pragma once
#include <optional>
#include <string>

#include "app/guarded.hpp"

namespace zorv::app {

// What every command shares for the whole run. Each member has its own lock,
// and no command holds two of them at once.
struct AppState {
    std::string db_path;  // display form of the database file's path
    Guarded<std::optional<std::string>> pending_open;      // a project document to open
    Guarded<std::optional<std::string>> pending_cad_send;  // a CAD export folder handed over
};

}  // namespace zorv::app
