#include "app/commands.hpp"

namespace zorv::app {

void register_commands(Dispatcher& dispatcher) { (void)dispatcher; }

}  // namespace zorv::app
