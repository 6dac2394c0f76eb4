#pragma once
#include "app/dispatcher.hpp"

namespace zorv::app {

// Registers every command the program answers.
void register_commands(Dispatcher& dispatcher);

}  // namespace zorv::app
