#pragma once
#include "app/app_state.hpp"
#include "app/dispatcher.hpp"

namespace zorv::app {

// The CAD export handed over by the CAD tool through a second launch.
void register_cad_commands(Dispatcher& dispatcher, AppState& state);

}  // namespace zorv::app
