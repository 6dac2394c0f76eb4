#pragma once
#include "app/dispatcher.hpp"

namespace zorv::app {

// calculate and review: pure computations on the project sent; no login, no
// database.
void register_calc_commands(Dispatcher& dispatcher);

}  // namespace zorv::app
