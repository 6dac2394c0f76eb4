#pragma once
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorv::app {

// What the commands need of the window around them. The desktop shell
// implements it with native dialogs and the web view; zorv-ipc and the tests
// with scripted answers. Nothing in src/app knows which.
class Host {
  public:
    virtual ~Host() = default;

    enum class DialogKind { open, save };
    struct FileFilter {
        std::string name;                     // the label shown, e.g. "ملف Excel (*.xlsx)"
        std::vector<std::string> extensions;  // without the dot
    };
    struct FileDialog {
        DialogKind kind = DialogKind::open;
        std::string title;
        FileFilter filter;           // shown first; "كل الملفات" follows it
        std::string suggested_name;  // save dialogs only
    };
    // The chosen path, or nullopt when the user cancels.
    virtual std::optional<std::filesystem::path> file_dialog(const FileDialog& dialog) = 0;

    // Sends an event with a JSON payload to the page.
    virtual void emit(std::string_view event, std::string_view payload_json) = 0;

    // Shows a folder or file in the desktop's file manager.
    [[nodiscard]] virtual std::expected<void, std::string> open_path(
        const std::filesystem::path& path) = 0;

    // Prints the page to a PDF file; `done` is called once with the outcome.
    using PrintDone = std::function<void(std::expected<void, std::string>)>;
    virtual void print_to_pdf(const std::filesystem::path& target, PrintDone done) = 0;

    // Ends the program with exit status 0. Callable from any thread: the
    // request is handed to the window's event loop.
    virtual void quit() = 0;
};

}  // namespace zorv::app
