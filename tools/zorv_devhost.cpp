// zorv-devhost: the core over HTTP on the loopback address, for browser
// tests and the browser preview. It serves the built front-end and the
// command channel (see devhost/command_routes.hpp) on a free port, and with
// --engine the preview's engine service on port 5181. When ready it prints
// one JSON line: {"url": ..., "token": ...[, "engine": ...]}. It runs until
// SIGINT or SIGTERM, or until the core asks to quit. Never part of the
// shipped program.
#include <pthread.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/application.hpp"
#include "devhost/command_routes.hpp"
#include "devhost/decimal.hpp"
#include "devhost/engine_routes.hpp"
#include "devhost/event_hub.hpp"
#include "devhost/http_server.hpp"
#include "devhost/options.hpp"
#include "devhost/serial_core.hpp"
#include "devhost/static_files.hpp"
#include "devhost/token.hpp"
#include "json/writer.hpp"
#include "platform/memory.hpp"
#include "scripted_host.hpp"

namespace {

using namespace zorv::devhost;

int fail(const std::string& text, int status = 1) {
    std::fprintf(stderr, "zorv-devhost: %s\n", text.c_str());
    return status;
}

std::string loopback_url(std::uint16_t port) {
    return "http://127.0.0.1:" + decimal_text(port);
}

std::string ready_line(std::uint16_t port, const std::string& token, const HttpServer* engine) {
    zorv::json::Writer line;
    line.begin_object();
    line.key("url");
    line.string(loopback_url(port));
    line.key("token");
    line.string(token);
    if (engine) {
        line.key("engine");
        line.string(loopback_url(engine->port()));
    }
    line.end_object();
    return line.take();
}

}  // namespace

int main(int argc, char** argv) {
    zorv::platform::keep_freed_memory();
    Options defaults;
    defaults.ui_dir = ZORV_DEVHOST_UI_DIR;
    defaults.example_project = ZORV_DEVHOST_EXAMPLE;
    auto options =
        parse_options(std::vector<std::string>(argv + 1, argv + argc), std::move(defaults));
    if (!options) return fail(options.error(), 2);

    // Signals are taken by sigwait below, on this thread only; a peer that
    // goes away shows as a failed write, not as SIGPIPE.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    auto files = StaticFiles::open(options->ui_dir);
    if (!files) return fail(files.error());
    auto token = make_token();
    if (!token) return fail(token.error());

    EventHub hub;
    // The core's own quit (after an update install) ends the run like a signal.
    zorv::tools::ScriptedHost host(
        std::move(options->dialog_answers),
        [&hub](std::string_view name, std::string_view payload) { hub.publish(name, payload); },
        [] { ::kill(::getpid(), SIGTERM); });
    auto app = zorv::app::Application::setup(host, {argv[0]});
    if (!app) return fail(app.error(), 101);
    SerialCore core(**app);

    CommandRoutes commands(core, hub, host, *token);
    auto server = HttpServer::listen(options->port, [&](const Request& request) -> Answer {
        if (request.path.starts_with(CommandRoutes::prefix)) return commands.handle(request);
        if (request.method != "GET") return text_response(405, "GET only");
        return files->get(request.path);
    });
    if (!server) return fail(server.error());

    EngineRoutes engine_routes(core, options->example_project);
    std::unique_ptr<HttpServer> engine;
    if (options->engine) {
        auto listening = HttpServer::listen(EngineRoutes::port, [&](const Request& request) {
            return engine_routes.handle(request);
        });
        if (!listening) return fail(listening.error());
        engine = std::move(*listening);
    }

    std::vector<std::jthread> serving;
    serving.emplace_back([&] { (*server)->run(); });
    if (engine) serving.emplace_back([&] { engine->run(); });

    const auto line = ready_line((*server)->port(), *token, engine.get()) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);

    int received = 0;
    sigwait(&stop_signals, &received);
    hub.close();
    (*server)->stop();
    if (engine) engine->stop();
    return 0;
}
