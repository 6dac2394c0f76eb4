#pragma once
#include "app/app_state.hpp"
#include "app/dispatcher.hpp"

namespace zorv::app {

// The commands that work through the window: open_path, pick_pdf_path and
// print_pdf.
void register_window_commands(Dispatcher& dispatcher, AppState& state);

}  // namespace zorv::app
