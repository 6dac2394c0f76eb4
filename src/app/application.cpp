/*
 * Starts the core and passes launch arguments on to the page. setup works in a fixed order: data
 * folder, database, shared state, pending documents, and last the object that registers the
 * commands. Paths from a launch are made absolute and left in the state's pending slots; a second
 * launch fills the same slots and also emits an event.
 */
#include "app/application.hpp"

#include <filesystem>
#include <system_error>

#include "app/backup_commands.hpp"
#include "app/command_line.hpp"
#include "app/commands.hpp"
#include "platform/folders.hpp"

namespace zorv::app {

Application::Application(Host& host, std::unique_ptr<AppState> state)
    : host_(host), state_(std::move(state)), dispatcher_(host) {
    // The commands are given a reference to the state, so it must live as long as the dispatcher.
    // state_ is declared before dispatcher_, so it is built first and destroyed last.
    register_commands(dispatcher_, *state_);
}

std::expected<std::unique_ptr<Application>, std::string> Application::setup(
    Host& host, const std::vector<std::string>& args) {
    auto folder = platform::data_dir();
    if (!folder) return std::unexpected(folder.error());
    std::error_code error;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(*folder, error);
    if (error) return std::unexpected(error.message());

    const auto db_path = *folder / "zt.db";
    auto store = store::Store::open(db_path);
    if (!store) return std::unexpected(store.error().display());
    remove_backup_leftovers();
    auto state = std::make_unique<AppState>(std::move(*store), db_path.string());
    // Relative to this process's own folder, which a later launch does not share.
    if (auto document = find_project_file_arg(with_absolute_documents(args, {})))
        (void)state->pending_open.with([&](auto& slot) { slot = std::move(document); });
    if (auto cad_send = find_cad_send_arg(args)) {
        *cad_send = absolute_against({}, *cad_send);
        (void)state->pending_cad_send.with([&](auto& slot) { slot = std::move(cad_send); });
    }
    // The constructor is private, so std::make_unique cannot reach it.
    return std::unique_ptr<Application>(new Application(host, std::move(state)));
}

void Application::on_second_instance(const std::vector<std::string>& args,
                                     const std::filesystem::path& folder) {
    // The value is stored, and its lock released, before the page hears of it.
    if (auto document = find_project_file_arg(with_absolute_documents(args, folder))) {
        (void)state_->pending_open.with([&](auto& slot) { slot = std::move(document); });
        // The event carries no path, only the notice that one is pending. A newer document
        // replaces one not yet taken.
        host_.emit("open-file", "null");
    }
    if (auto cad_send = find_cad_send_arg(args)) {
        *cad_send = absolute_against(folder, *cad_send);
        (void)state_->pending_cad_send.with([&](auto& slot) { slot = std::move(cad_send); });
        host_.emit("cad-send", "null");
    }
}

}  // namespace zorv::app
