#pragma once
#include "app/app_state.hpp"
#include "app/dispatcher.hpp"

namespace zorv::app {

// The stored projects: new, list, load, save, duplicate, delete.
void register_project_commands(Dispatcher& dispatcher, AppState& state);

}  // namespace zorv::app
