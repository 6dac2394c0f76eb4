#pragma once
#include "app/app_state.hpp"
#include "app/dispatcher.hpp"

namespace zorv::app {

// Logging in and out, accounts and users, the recovery reset, app_info and
// device_code.
void register_session_commands(Dispatcher& dispatcher, AppState& state);

}  // namespace zorv::app
