#pragma once
#include "app/app_state.hpp"
#include "app/dispatcher.hpp"

namespace zorv::app {

// The offline updater: check_update, open_updates_dir and install_update.
// None needs a login.
void register_update_commands(Dispatcher& dispatcher, AppState& state);

}  // namespace zorv::app
