/*
 * Builds the request for a save dialog from a project's name and a file type, for example "  Villa
 * 3 " with "pdf" suggests "Villa 3 - ZORV.pdf".
 */
#include "app/save_dialog.hpp"

#include <string>

#include "text/utf8.hpp"

namespace zorv::app {

Host::FileDialog project_save_dialog(std::string_view title, std::string_view filter_name,
                                     std::string_view extension, std::string_view project_name) {
    // Trimmed first, so a name of blanks alone counts as empty too.
    const auto name = text::trim(project_name);
    return {
        .kind = Host::DialogKind::save,
        .title = std::string(title),
        .filter = {.name = std::string(filter_name), .extensions = {std::string(extension)}},
        .suggested_name =
            std::string(name.empty() ? "ZORV" : name) + " - ZORV." + std::string(extension),
    };
}

}  // namespace zorv::app
