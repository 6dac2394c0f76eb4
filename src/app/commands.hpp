#pragma once
#include "app/app_state.hpp"
#include "app/dispatcher.hpp"

namespace zorv::app {

// Registers every command the program answers.
void register_commands(Dispatcher& dispatcher, AppState& state);

}  // namespace zorv::app
