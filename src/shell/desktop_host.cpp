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
    g_application_quit(application_);
}

}  // namespace zorv::shell
