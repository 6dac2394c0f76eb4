#pragma once
#include "app/app_state.hpp"
#include "app/dispatcher.hpp"

namespace zorv::app {

// Database backups: create_backup, backup_to_file, auto_backup,
// list_backups, restore_backup, backup_settings, save_backup_settings and
// open_backup_dir.
void register_backup_commands(Dispatcher& dispatcher, AppState& state);

// Clears the backup folder of what interrupted backups left there (see
// store::remove_backup_leftovers); called when the database is opened.
void remove_backup_leftovers();

}  // namespace zorv::app
