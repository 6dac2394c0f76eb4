#pragma once
#include <gtk/gtk.h>

#include <filesystem>
#include <optional>

#include "app/host.hpp"

namespace zorv::shell {

// The desktop's own open or save dialog, modal to `parent` when there is
// one: the caller's file type first, then "كل الملفات"; a save dialog
// suggests the name (made fit for a file name), asks before it replaces a
// file, and gives a typed name without an extension the type's extension.
// None when the user cancels.
std::optional<std::filesystem::path> run_file_dialog(GtkWindow* parent,
                                                     const app::Host::FileDialog& dialog);

}  // namespace zorv::shell
