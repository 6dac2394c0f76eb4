#pragma once
#include <string_view>

#include "app/host.hpp"

namespace zorv::app {

// The save dialog of a file the program makes from a project: its suggested
// name is the project's name (trimmed; "ZORV" when empty) + " - ZORV." + the
// extension; the shell makes the name safe for the file system.
Host::FileDialog project_save_dialog(std::string_view title, std::string_view filter_name,
                                     std::string_view extension, std::string_view project_name);

}  // namespace zorv::app
