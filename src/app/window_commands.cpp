#include "app/window_commands.hpp"

namespace zorv::app {

void register_window_commands(Dispatcher& dispatcher, AppState& state) {
    (void)dispatcher;
    (void)state;
}

}  // namespace zorv::app
