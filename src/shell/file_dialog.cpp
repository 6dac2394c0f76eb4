/*
 * Runs the desktop's native file dialog and waits for its answer. An open dialog's path is
 * returned as chosen; a save dialog's path may first gain the type's extension. When that changes
 * the name, a second question guards an existing file, and a refusal brings the dialog back with
 * the completed name.
 */
#include "shell/file_dialog.hpp"

#include <system_error>

#include "shell/file_names.hpp"
#include "shell/gobject_ptr.hpp"

namespace zorv::shell {
namespace {

constexpr const char* all_files_label = "كل الملفات";

// The filter starts with a floating reference, which the chooser takes over when the filter is
// added; the caller does not free it.
GtkFileFilter* file_type_filter(const app::Host::FileFilter& type) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, type.name.c_str());
    // The patterns of one filter are alternatives: a file that matches any one of them is listed.
    for (const auto& extension : type.extensions)
        gtk_file_filter_add_pattern(filter, extension_pattern(extension).c_str());
    return filter;
}

GtkFileFilter* all_files_filter() {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, all_files_label);
    gtk_file_filter_add_pattern(filter, "*");
    return filter;
}

// The dialog's own question covers the name as typed; a name that got its
// extension afterwards may name another file, so it is asked here.
bool may_replace(GtkWindow* parent, const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return true;
    const std::string question =
        "يوجد ملف بالاسم «" + path.filename().string() + "». هل تريد استبداله؟";
    // The question goes in as an argument of "%s", so a percent sign in the file name is not read
    // as a format.
    GtkWidget* ask = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION,
                                            GTK_BUTTONS_NONE, "%s", question.c_str());
    gtk_dialog_add_buttons(GTK_DIALOG(ask), "إلغاء", GTK_RESPONSE_CANCEL, "استبدال",
                           GTK_RESPONSE_ACCEPT, nullptr);
    // Closing the question without choosing a button gives another response, which counts as a
    // refusal.
    const bool replace = gtk_dialog_run(GTK_DIALOG(ask)) == GTK_RESPONSE_ACCEPT;
    // gtk_dialog_run leaves the dialog in existence after the answer, so it is destroyed here.
    gtk_widget_destroy(ask);
    return replace;
}

}  // namespace

std::optional<std::filesystem::path> run_file_dialog(GtkWindow* parent,
                                                     const app::Host::FileDialog& dialog) {
    const bool save = dialog.kind == app::Host::DialogKind::save;
    auto native = adopt(gtk_file_chooser_native_new(
        dialog.title.c_str(), parent,
        save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr));
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(native.get()), TRUE);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(native.get());
    GtkFileFilter* own_type = file_type_filter(dialog.filter);
    gtk_file_chooser_add_filter(chooser, own_type);
    gtk_file_chooser_add_filter(chooser, all_files_filter());
    // Preselects the caller's type; adding a filter only offers it. The pointer is still good
    // because the chooser holds the filter.
    gtk_file_chooser_set_filter(chooser, own_type);
    if (save) {
        gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
        gtk_file_chooser_set_current_name(chooser,
                                          sanitize_file_name(dialog.suggested_name).c_str());
    }

    while (gtk_native_dialog_run(GTK_NATIVE_DIALOG(native.get())) == GTK_RESPONSE_ACCEPT) {
        GCharPtr chosen(gtk_file_chooser_get_filename(chooser));
        if (!chosen) return std::nullopt;  // not a local file
        const std::filesystem::path path(chosen.get());
        // An open dialog's path is never altered, and front() below needs at least one extension.
        if (!save || dialog.filter.extensions.empty()) return path;
        // With "pdf" as the first extension, "report" becomes "report.pdf", while "report.old"
        // already has an extension and stays.
        const auto named = with_default_extension(path, dialog.filter.extensions.front());
        // An unchanged name was already confirmed by the dialog itself, so only a completed one is
        // asked about here.
        if (named == path || may_replace(parent, named)) return named;
        gtk_file_chooser_set_current_name(chooser, named.filename().c_str());
    }
    return std::nullopt;
}

}  // namespace zorv::shell
