#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "app/app_state.hpp"
#include "app/dispatcher.hpp"

namespace zorv::app {

// The CAD folder and the exports in it: the newest one, the one handed over
// by the CAD tool through a second launch, showing the folder, and where the
// CAD tool was installed with the program.
void register_cad_commands(Dispatcher& dispatcher, AppState& state);

// The resource folder as text when the CAD tool's kx.lsp is a file in it.
std::optional<std::string> find_lisp_tool(const std::filesystem::path& resource_dir);

}  // namespace zorv::app
