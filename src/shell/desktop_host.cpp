#include "shell/desktop_host.hpp"

#include "shell/file_manager.hpp"

namespace zorv::shell {

std::optional<std::filesystem::path> DesktopHost::file_dialog(const FileDialog& dialog) {
    return dialogs_(window_ ? window_->window() : nullptr, dialog);
}

void DesktopHost::emit(std::string_view event, std::string_view payload_json) {
    if (window_) window_->channel().emit(event, payload_json);
}

std::expected<void, std::string> DesktopHost::open_path(const std::filesystem::path& path) {
    return open_in_file_manager(path);
}

void DesktopHost::print_to_pdf(const std::filesystem::path& target, PrintDone done) {
    if (!window_) return done(std::unexpected(std::string("the window is not open")));
    window_->printer().print(target, std::move(done));
}

void DesktopHost::quit() {
    // Called from the update's exit thread too: GTK is only touched from the
    // main loop, which runs this as soon as it is idle. (g_main_context_invoke
    // would run it at once on the calling thread whenever that thread can
    // acquire the context between two iterations of the loop.)
    g_idle_add(
        +[](gpointer application) {
            g_application_quit(G_APPLICATION(application));
            return G_SOURCE_REMOVE;
        },
        application_);
}

}  // namespace zorv::shell
