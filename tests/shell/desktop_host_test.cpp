#include "shell/desktop_host.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "shell/gobject_ptr.hpp"

namespace zorv::shell {
namespace {

// The update's exit thread asks for the quit; the application must end
// through its own main loop, on the main thread, with status 0.
TEST(DesktopHost, QuitFromAnotherThreadEndsTheMainLoop) {
    auto application = adopt(g_application_new("app.zorv.quit-test", G_APPLICATION_NON_UNIQUE));
    DesktopHost host(application.get(), {});
    std::thread asker;
    struct Seen {
        std::thread::id main = std::this_thread::get_id();
        std::thread::id shutdown;
    } seen;
    g_signal_connect(application.get(), "shutdown", G_CALLBACK(+[](GApplication*, gpointer data) {
                         static_cast<Seen*>(data)->shutdown = std::this_thread::get_id();
                     }),
                     &seen);
    struct Start {
        DesktopHost* host;
        std::thread* asker;
    } start{&host, &asker};
    g_signal_connect(application.get(), "activate",
                     G_CALLBACK(+[](GApplication* app, gpointer data) {
                         g_application_hold(app);  // stays up until asked to quit
                         auto* s = static_cast<Start*>(data);
                         *s->asker = std::thread([host = s->host] { host->quit(); });
                     }),
                     &start);
    const int status = g_application_run(application.get(), 0, nullptr);
    asker.join();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(seen.shutdown, seen.main);
}

// The asking thread only queues the quit; the loop carries it out.
TEST(DesktopHost, QuitIsQueuedForTheMainLoop) {
    auto application = adopt(g_application_new("app.zorv.quit-test", G_APPLICATION_NON_UNIQUE));
    DesktopHost host(application.get(), {});
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    std::thread([&host] { host.quit(); }).join();
    EXPECT_TRUE(g_main_context_pending(nullptr));
    g_signal_connect(application.get(), "activate",
                     G_CALLBACK(+[](GApplication* app, gpointer) { g_application_hold(app); }),
                     nullptr);
    EXPECT_EQ(g_application_run(application.get(), 0, nullptr), 0);
}

}  // namespace
}  // namespace zorv::shell
