#pragma once
#include <gtk/gtk.h>

#include <functional>

#include "app/host.hpp"
#include "shell/main_window.hpp"

namespace zorv::shell {

// What the commands ask of the window, done with the desktop's dialogs, the
// window's web view and xdg-open.
class DesktopHost final : public app::Host {
  public:
    // Shows one file dialog over `parent` (null: no window yet).
    using Dialogs =
        std::function<std::optional<std::filesystem::path>(GtkWindow* parent, const FileDialog&)>;

    DesktopHost(GApplication* application, Dialogs dialogs)
        : application_(application), dialogs_(std::move(dialogs)) {}

    // The window the dialogs belong to, events go to and printing uses.
    void show_in(MainWindow* window) { window_ = window; }

    std::optional<std::filesystem::path> file_dialog(const FileDialog& dialog) override;
    void emit(std::string_view event, std::string_view payload_json) override;
    [[nodiscard]] std::expected<void, std::string> open_path(
        const std::filesystem::path& path) override;
    void print_to_pdf(const std::filesystem::path& target, PrintDone done) override;
    void quit() override;

  private:
    GApplication* application_;
    Dialogs dialogs_;
    MainWindow* window_ = nullptr;
};

}  // namespace zorv::shell
