#pragma once
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_state.hpp"
#include "app/dispatcher.hpp"
#include "app/host.hpp"

namespace zorv::app {

// The core behind the window: the shared state and the commands. The desktop
// shell, zorv-ipc and the tests each make one and hand it the calls.
class Application {
  public:
    // Makes the data folder, opens the database in it and takes a project
    // document (made absolute) and a handed-over CAD export from the command
    // line (the program's own path first). The error text is why the program
    // cannot start.
    [[nodiscard]] static std::expected<std::unique_ptr<Application>, std::string> setup(
        Host& host, const std::vector<std::string>& args);

    // One command call; `args_json` is its argument object (for `when_read`
    // see Dispatcher::call).
    [[nodiscard]] Reply call(std::string_view name, std::string_view args_json,
                             std::function<void()> when_read = {}) const {
        return dispatcher_.call(name, args_json, std::move(when_read));
    }
    // The same with the arguments already parsed (see Args::nested).
    [[nodiscard]] Reply call(std::string_view name, Args args,
                             std::function<void()> when_read = {}) const {
        return dispatcher_.call(name, std::move(args), std::move(when_read));
    }
    // The same call answered through `respond`: later for print_pdf, which
    // waits on the window, at once for every other command. `keeping` as in
    // Dispatcher::call_async.
    void call_async(std::string_view name, std::string_view args_json, Dispatcher::Respond respond,
                    CallKeeping* keeping = nullptr) const {
        dispatcher_.call_async(name, args_json, std::move(respond), {}, keeping);
    }

    // A second launch handed over its command line and the folder it was
    // started in: keeps its project document and CAD export as pending, with
    // relative paths read in that folder, and tells the page ("open-file",
    // "cad-send").
    void on_second_instance(const std::vector<std::string>& args,
                            const std::filesystem::path& folder);

    AppState& state() { return *state_; }

  private:
    Application(Host& host, std::unique_ptr<AppState> state);

    Host& host_;
    std::unique_ptr<AppState> state_;
    Dispatcher dispatcher_;
};

}  // namespace zorv::app
