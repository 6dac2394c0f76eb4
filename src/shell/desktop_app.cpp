/*
 * Brings up GTK, the core, the web context and the window, and ties them together for one running
 * program. The free function run() reads the switches and builds a DesktopApp, whose
 * "command-line" handler then serves the launches. This process's own launch builds the core
 * first, because the page's storage folder is derived from the core's database path, and then the
 * window. A launch from another process builds nothing: it raises the window and gives its
 * arguments to the core. Calls from the page go through the window's callback into the core, and
 * the core reaches the window through the host.
 */
#include "shell/desktop_app.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/application.hpp"
#include "platform/folders.hpp"
#include "shell/app_scheme.hpp"
#include "shell/desktop_host.hpp"
#include "shell/file_dialog.hpp"
#include "shell/launch.hpp"
#include "shell/main_window.hpp"
#include "shell/single_instance.hpp"
#include "shell/software_drawing.hpp"
#ifdef ZORV_TEST_BUILD
#include "shell/test_hooks.hpp"
#endif

namespace zorv::shell {
namespace {

constexpr int start_failure_status = 101;

std::vector<std::string> arguments_of(GApplicationCommandLine* command_line) {
    int count = 0;
    gchar** argv = g_application_command_line_get_arguments(command_line, &count);
    // Copies the strings, so the result outlives the array freed on the next line.
    std::vector<std::string> args(argv, argv + count);
    g_strfreev(argv);
    return args;
}

// The page's storage (its theme, among others) beside the database; its
// cache in the user's cache folder.
GObjectPtr<WebKitWebContext> new_web_context(const std::filesystem::path& data_folder) {
    const auto cache_folder = std::filesystem::path(g_get_user_cache_dir()) / platform::app_id;
    auto data = adopt(
        webkit_website_data_manager_new("base-data-directory", (data_folder / "webview").c_str(),
                                        "base-cache-directory", cache_folder.c_str(), nullptr));
    // The context holds its own reference to the manager, so `data` may be dropped when this
    // function returns.
    auto context = adopt(webkit_web_context_new_with_website_data_manager(data.get()));
    const char* const languages[] = {"en-GB", nullptr};
    webkit_web_context_set_preferred_languages(context.get(), languages);
    webkit_web_context_set_cache_model(context.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    // Done before the window is made, so the scheme is already served when the view starts to
    // load.
    serve_app_scheme(context.get(), embedded_page_file, &PageChannel::take_call);
    return context;
}

class DesktopApp {
  public:
    explicit DesktopApp(LaunchOptions options)
        : options_(options),
          application_(adopt(new_single_instance(platform::app_id))),
          host_(application_.get(), dialogs(options)) {
        // A lambda without captures can pass as a C callback; the object comes back through the
        // user data, so it must stay at this address while the handler is connected.
        g_signal_connect(
            application_.get(), "command-line",
            G_CALLBACK(+[](GApplication*, GApplicationCommandLine* command_line, gpointer self) {
                return static_cast<DesktopApp*>(self)->on_command_line(command_line);
            }),
            this);
    }

    int run(int argc, char** argv) { return g_application_run(application_.get(), argc, argv); }

  private:
    // Static, because the constructor calls it to build host_, before the object is complete.
    static DesktopHost::Dialogs dialogs([[maybe_unused]] const LaunchOptions& options) {
#ifdef ZORV_TEST_BUILD
        if (options.automation) {
            const char* answers = g_getenv("ZORV_TEST_DIALOG_ANSWERS");
            return scripted_dialogs(read_dialog_answers(answers ? answers : ""));
        }
#endif
        return run_file_dialog;
    }

    int on_command_line(GApplicationCommandLine* command_line) {
        if (!g_application_command_line_get_is_remote(command_line))
            return start(arguments_of(command_line));
        hand_over(command_line);
        // This becomes the exit status of the process that handed its command line over.
        return 0;
    }

    // This process's own launch: the core first, then the window.
    int start(const std::vector<std::string>& args) {
        // The host has no window yet: until show_in() below, its emit() drops events and its
        // dialogs have no parent.
        auto core = app::Application::setup(host_, args);
        if (!core) {
            std::fprintf(stderr, "%s\n", core.error().c_str());
            // Nothing holds the application yet, so its main loop does not stay running and this
            // status is what run() returns.
            return start_failure_status;
        }
        core_ = std::move(*core);
        // A database at /d/x.db puts the page's storage in /d/webview.
        web_context_ = new_web_context(std::filesystem::path(core_->state().db_path).parent_path());
#ifdef ZORV_TEST_BUILD
        // window_ is still null here; the lambda reads it when it is called, not now.
        if (options_.automation)
            accept_automation(web_context_.get(), [this] { return window_->view(); });
#endif
        window_ = std::make_unique<MainWindow>(
            web_context_.get(),
            [this](std::string_view name, std::string_view args_json, app::CallKeeping* keeping,
                   app::Dispatcher::Respond respond) {
                core_->call_async(name, args_json, std::move(respond), keeping);
            },
            options_.automation);
        host_.show_in(window_.get());
        // The program runs while its window is open.
        g_application_hold(application_.get());
        // Balances the hold above. The connection is swapped so that the release receives the
        // application, not the destroyed window.
        g_signal_connect_swapped(window_->window(), "destroy", G_CALLBACK(g_application_release),
                                 application_.get());
        return 0;
    }

    // A later launch: the window comes forward, then the core keeps what the
    // command line brings and tells the page.
    void hand_over(GApplicationCommandLine* command_line) {
        // Either pointer is null when this process's own start failed or has not got that far.
        if (window_) present_for(window_->window(), command_line);
        if (!core_) return;
        // Relative paths among the arguments were typed from the later launch's folder, which need
        // not be this process's.
        const char* folder = g_application_command_line_get_cwd(command_line);
        core_->on_second_instance(arguments_of(command_line),
                                  folder ? std::filesystem::path(folder) : std::filesystem::path());
    }

    // The order matters: members are destroyed from the last to the first, so the window goes
    // before the core its callback uses, the core before the host it was set up with, and the host
    // before the application it points to.
    LaunchOptions options_;
    GObjectPtr<GApplication> application_;
    DesktopHost host_;
    std::unique_ptr<app::Application> core_;
    GObjectPtr<WebKitWebContext> web_context_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace

int run(int argc, char** argv) {
    draw_without_gl();
    // Unlike gtk_init, this answers false instead of ending the process when there is no display.
    // With null arguments GTK takes nothing out of argv.
    if (!gtk_init_check(nullptr, nullptr)) {
        std::fprintf(stderr, "error while running the app: cannot open the display\n");
        return start_failure_status;
    }
    const auto options = read_launch_options(std::vector<std::string>(argv, argv + argc));
    DesktopApp app(options);
    return app.run(argc, argv);
}

}  // namespace zorv::shell
