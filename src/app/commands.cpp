/*
 * Fills the dispatcher by running the command groups' register functions in turn.
 * Dispatcher::insert throws on a name it already holds, so names have to be unique across the
 * groups and this can run only once per dispatcher. Handlers keep references to the state, which
 * therefore has to outlive them.
 */
#include "app/commands.hpp"

#include "app/backup_commands.hpp"
#include "app/cad_commands.hpp"
#include "app/calc_commands.hpp"
#include "app/document_commands.hpp"
#include "app/export_commands.hpp"
#include "app/import_commands.hpp"
#include "app/project_commands.hpp"
#include "app/session_commands.hpp"
#include "app/update_commands.hpp"
#include "app/window_commands.hpp"

namespace zorv::app {

void register_commands(Dispatcher& dispatcher, AppState& state) {
    register_session_commands(dispatcher, state);
    register_project_commands(dispatcher, state);
    register_document_commands(dispatcher, state);
    register_backup_commands(dispatcher, state);
    register_calc_commands(dispatcher);
    register_cad_commands(dispatcher, state);
    register_import_commands(dispatcher, state);
    register_export_commands(dispatcher, state);
    register_window_commands(dispatcher, state);
    register_update_commands(dispatcher, state);
}

}  // namespace zorv::app
