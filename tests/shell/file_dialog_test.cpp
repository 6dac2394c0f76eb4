// The real dialog (GTK's own, as no portal is used here), answered by the
// test the way a user would.
#include "shell/file_dialog.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "gui_support.hpp"
#include "support/temp_home.hpp"

namespace zorv::shell {
namespace {

// The visible toplevel window of a kind, or null.
GtkWindow* shown(bool (*is_kind)(gpointer)) {
    GtkWindow* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    // If several windows match, the last one listed is returned.
    for (GList* it = windows; it != nullptr; it = it->next)
        if (is_kind(it->data) && gtk_widget_get_visible(GTK_WIDGET(it->data)))
            found = GTK_WINDOW(it->data);
    // Frees only the list; the windows in it belong to GTK.
    g_list_free(windows);
    return found;
}
// GTK's type check is a macro, so a function wraps it to give Step a pointer it can hold.
bool is_file_chooser(gpointer window) {
    return GTK_IS_FILE_CHOOSER_DIALOG(window);
}
// The question about replacing a file is a message dialog, which tells it apart from the chooser
// even when both are visible.
bool is_question(gpointer window) {
    return GTK_IS_MESSAGE_DIALOG(window);
}

// One thing the user does once its window is shown.
struct Step {
    bool (*is_kind)(gpointer);
    std::function<void(GtkWindow*)> act;
};

// Runs the dialog while the user takes the steps in turn, at a user's pace
// (the dialog reads folders in the background); the dialog's answer.
std::optional<std::filesystem::path> with_user(const app::Host::FileDialog& dialog,
                                               std::vector<Step> steps) {
    // Lives on this function's stack and is reached from the timer through a plain pointer, so the
    // timer must be gone before the function returns.
    struct User {
        std::vector<Step> steps;
        std::size_t next = 0;
    } user{std::move(steps)};
    // Takes at most one step per tick. The callback runs inside the main loop that the dialog
    // turns while it waits for its answer.
    const guint source = g_timeout_add(
        400,
        [](gpointer data) -> gboolean {
            auto& u = *static_cast<User*>(data);
            // The timer stays alive after the last step, so that the g_source_remove below still
            // finds it; GLib complains when asked to remove a source that is already gone.
            if (u.next == u.steps.size()) return G_SOURCE_CONTINUE;
            // A step whose window is not up yet is tried again at the next tick. The index moves
            // on before the action is called, so no step is taken twice.
            if (GtkWindow* window = shown(u.steps[u.next].is_kind)) u.steps[u.next++].act(window);
            return G_SOURCE_CONTINUE;
        },
        &user);
    // A user who never finds the window they expect gives up and cancels.
    const guint give_up = g_timeout_add_seconds(
        20,
        [](gpointer) -> gboolean {
            // The question comes first because it stands in front of the chooser. Cancelling it
            // leads back to the chooser, which must then be cancelled too before the dialog can
            // end.
            for (auto is_kind : {is_question, is_file_chooser})
                if (GtkWindow* window = shown(is_kind))
                    gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_CANCEL);
            return G_SOURCE_CONTINUE;
        },
        nullptr);
    // Blocks until the dialog is answered, by a step or by the timer that gives up.
    auto answer = run_file_dialog(nullptr, dialog);
    // Left running, the timers would act on the next test's dialog, and the first would read a
    // user that no longer exists.
    g_source_remove(give_up);
    g_source_remove(source);
    // Catches a dialog that closed too early, for instance without asking its question, even when
    // its answer happens to be the expected one.
    EXPECT_EQ(user.next, user.steps.size()) << "the dialog ended before the user was done";
    return answer;
}

std::string current_name(GtkWindow* dialog) {
    // GTK hands over a newly allocated string, which is copied and then freed.
    char* name = gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(dialog));
    std::string text = name ? name : "";
    g_free(name);
    return text;
}

// Answers a window directly with a response code, without looking for the button that would send
// it.
Step respond(bool (*is_kind)(gpointer), int response) {
    return {is_kind,
            [response](GtkWindow* window) { gtk_dialog_response(GTK_DIALOG(window), response); }};
}

// The folder is captured by value because the step runs long after this function has returned. The
// pause before the next step gives the chooser time to load it.
Step go_to(const std::filesystem::path& folder) {
    return {is_file_chooser, [folder](GtkWindow* dialog) {
                gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), folder.c_str());
            }};
}

// Name and response go out in one step, so nothing the chooser does between ticks can change the
// name before it is accepted.
Step type_and_save(std::string name) {
    return {is_file_chooser, [name](GtkWindow* dialog) {
                gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), name.c_str());
                gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
            }};
}

// The slash, colon and question mark in the suggested name are there on purpose: the first test
// expects each to be replaced by a space.
const app::Host::FileDialog pdf_dialog{
    .kind = app::Host::DialogKind::save,
    .title = "تصدير تقرير الحصر إلى PDF",
    .filter = {.name = "ملف PDF (*.pdf)", .extensions = {"pdf"}},
    .suggested_name = "Villa/Block: A? - ZORV.pdf",
};

TEST(FileDialog, ASaveDialogShowsItsTitleTypesAndAFitName) {
    std::string title, name;
    std::vector<std::string> filters;
    bool matches_capitals = false;
    // Runs while the dialog is open and only collects what it sees. The locals it captures by
    // reference outlive it, as with_user returns after the dialog has ended.
    const auto look = [&](GtkWindow* dialog) {
        title = gtk_window_get_title(dialog);
        name = current_name(dialog);
        GSList* list = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(dialog));
        for (GSList* it = list; it != nullptr; it = it->next)
            filters.emplace_back(gtk_file_filter_get_name(GTK_FILE_FILTER(it->data)));
        // Only the display name is filled in, and the first member tells the filter so. The
        // capitals check that the lower-case extension "pdf" also matches REPORT.PDF.
        GtkFileFilterInfo capitals{GTK_FILE_FILTER_DISPLAY_NAME, nullptr, nullptr, "REPORT.PDF",
                                   nullptr};
        // The first filter is the dialog's own type, the second the one for all files. It is read
        // before the list is freed.
        matches_capitals = gtk_file_filter_filter(GTK_FILE_FILTER(list->data), &capitals);
        g_slist_free(list);
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    };
    EXPECT_EQ(with_user(pdf_dialog, {{is_file_chooser, look}}), std::nullopt);
    EXPECT_EQ(title, "تصدير تقرير الحصر إلى PDF");
    EXPECT_EQ(name, "Villa Block  A  - ZORV.pdf");
    EXPECT_EQ(filters, (std::vector<std::string>{"ملف PDF (*.pdf)", "كل الملفات"}));
    EXPECT_TRUE(matches_capitals);
}

TEST(FileDialog, ATypedNameWithoutExtensionGetsTheTypesExtension) {
    testing::TempDir folder;
    // The name without an extension gains .pdf, while the next one keeps its capitals and its
    // inner dot, since .PDF already counts as an extension.
    EXPECT_EQ(with_user(pdf_dialog, {go_to(folder.path()), type_and_save("report")}),
              folder.path() / "report.pdf");
    EXPECT_EQ(with_user(pdf_dialog, {go_to(folder.path()), type_and_save("report.v2.PDF")}),
              folder.path() / "report.v2.PDF");
}

TEST(FileDialog, ReplacingAFileIsAskedFirst) {
    testing::TempDir folder;
    // The temporary stream closes at the end of this statement, so the file is on disk before a
    // dialog opens. For "report" the extension must be added before the check for an existing
    // file; otherwise no question would appear and the steps would not finish.
    std::ofstream(folder.path() / "report.pdf") << "%PDF";
    // Typed with or without the extension, the name is that of a file there.
    for (const char* typed : {"report.pdf", "report"}) {
        // No: back in the dialog, the user cancels.
        EXPECT_EQ(with_user(pdf_dialog, {go_to(folder.path()), type_and_save(typed),
                                         respond(is_question, GTK_RESPONSE_CANCEL),
                                         respond(is_file_chooser, GTK_RESPONSE_CANCEL)}),
                  std::nullopt)
            << typed;
        // Yes: that file is the answer.
        EXPECT_EQ(with_user(pdf_dialog, {go_to(folder.path()), type_and_save(typed),
                                         respond(is_question, GTK_RESPONSE_ACCEPT)}),
                  folder.path() / "report.pdf")
            << typed;
    }
}

TEST(FileDialog, AnOpenDialogOffersItsTypeAndCancelGivesNothing) {
    const app::Host::FileDialog open{
        .kind = app::Host::DialogKind::open,
        .title = "فتح ملف مشروع",
        .filter = {.name = "مشروع ZORV (*.zvproj)", .extensions = {"zvproj"}},
        .suggested_name = "",
    };
    std::string title;
    // Starts as the opposite of the expected value, so the check below cannot pass unless the step
    // has run.
    GtkFileChooserAction action = GTK_FILE_CHOOSER_ACTION_SAVE;
    EXPECT_EQ(with_user(open, {{is_file_chooser,
                                [&](GtkWindow* dialog) {
                                    title = gtk_window_get_title(dialog);
                                    action = gtk_file_chooser_get_action(GTK_FILE_CHOOSER(dialog));
                                    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
                                }}}),
              std::nullopt);
    EXPECT_EQ(title, "فتح ملف مشروع");
    EXPECT_EQ(action, GTK_FILE_CHOOSER_ACTION_OPEN);
}

}  // namespace
}  // namespace zorv::shell
