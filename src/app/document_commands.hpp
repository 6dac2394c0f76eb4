#pragma once
#include <string>
#include <string_view>

#include "app/app_state.hpp"
#include "app/dispatcher.hpp"

namespace zorv::app {

// Project documents (.zvproj): saving a stored project as one, opening one
// as a new project, and the document path a command line handed over.
void register_document_commands(Dispatcher& dispatcher, AppState& state);

// The name the save dialog suggests for a project's document: the name
// trimmed of white space, without the characters file systems refuse
// (\ / : * ? " < > |), control characters and DEL, then ".zvproj";
// "مشروع.zvproj" when nothing of the name is left.
std::string suggested_document_name(std::string_view project_name);

}  // namespace zorv::app
