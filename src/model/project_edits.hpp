#pragma once
// Bringing a project read from a command's argument up to date with the
// edits that turned that argument's text into the next one (the window sends
// a large argument that way), without reading the next text whole.
#include <string_view>

#include "model/project.hpp"

namespace zorv::model {

// `project` is what read_clean_project_text gave for the member `member` of
// an argument object's text; `edits` (json/text_edits.hpp) are the edits
// that turned that text into the next one, so every path starts with the
// step `member`. Applies them to `project` and answers true when it is now
// exactly what read_clean_project_text would give for the edited text's
// member. Answers false when an edit cannot be applied that way (a step
// outside the key tables and lists, an edited value that does not read
// cleanly, a fault in `edits`): `project` is then unspecified and the caller
// reads the edited text whole.
[[nodiscard]] bool apply_project_edits(Project& project, std::string_view edits,
                                       std::string_view member = "project");

}  // namespace zorv::model
