#pragma once
#include "app/app_state.hpp"
#include "app/dispatcher.hpp"

namespace zorv::app {

// export_excel: the workbook of the project as the page holds it, saved
// where the user chooses.
void register_export_commands(Dispatcher& dispatcher, AppState& state);

}  // namespace zorv::app
