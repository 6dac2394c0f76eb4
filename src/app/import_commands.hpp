#pragma once
#include "app/app_state.hpp"
#include "app/dispatcher.hpp"

namespace zorv::app {

// Running a CAD export against the open project (a preview, or applied to a
// copy the page takes over) and the offices' saved import profiles.
void register_import_commands(Dispatcher& dispatcher, AppState& state);

}  // namespace zorv::app
