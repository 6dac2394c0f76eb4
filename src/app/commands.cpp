#include "app/commands.hpp"

#include "app/window_commands.hpp"

namespace zorv::app {

void register_commands(Dispatcher& dispatcher, AppState& state) {
    register_window_commands(dispatcher, state);
}

}  // namespace zorv::app
