// The window's page, its command channel and what it may load, with a test
// page served as zorv://app/.
#include <gtest/gtest.h>

#include "gui_support.hpp"
#include "shell/app_origin.hpp"
#include "shell/main_window.hpp"

namespace zorv::shell {
namespace {

using testing::run_for;
using testing::run_js;
using testing::run_until;

constexpr const char* test_page = R"(<!doctype html><html><head><title>t</title>
<script>window.inlineRan = true;</script>
<script src="/main.js"></script></head><body>page</body></html>)";

class PageTest : public ::testing::Test {
  protected:
    PageTest()
        : context(adopt(testing::new_test_context(testing::page_files({
              {"/index.html", test_page},
              {"/main.js", "window.fileRan = true;"},
              {"/other.html", "<!doctype html><title>other</title>"},
          })))),
          window(
              context.get(),
              [this](std::string_view name, std::string_view args,
                     app::Dispatcher::Respond respond) {
                  commands(name, args, std::move(respond));
              },
              false) {
        EXPECT_TRUE(page_loaded());
    }
    ~PageTest() override { gtk_widget_destroy(GTK_WIDGET(window.window())); }

    bool page_loaded() {
        return run_until([&] { return !webkit_web_view_is_loading(window.view()); }) &&
               run_js(window.view(), "return document.readyState") == "\"complete\"";
    }
    std::string js(const std::string& body) { return run_js(window.view(), body); }

    GObjectPtr<WebKitWebContext> context;
    std::function<void(std::string_view, std::string_view, app::Dispatcher::Respond)> commands;
    MainWindow window;
};

TEST_F(PageTest, InvokeAnswersTheValueOrRejectsWithTheErrorText) {
    commands = [](std::string_view name, std::string_view args, app::Dispatcher::Respond respond) {
        if (name == "echo") return respond(std::string(args));
        if (name == "faulty") throw std::runtime_error("a fault inside");
        respond(std::unexpected("تعذّر: " + std::string(name)));
    };
    EXPECT_EQ(js(R"(
        const ok = await window.__ZORV__.invoke('echo', {a: [1, 'ب ✓ 😀', null]});
        const bare = await window.__ZORV__.invoke('echo');
        let err; try { await window.__ZORV__.invoke('nothing', {}); } catch (e) { err = e; }
        let fault; try { await window.__ZORV__.invoke('faulty', {}); } catch (e) { fault = e; }
        return [ok, bare, err, typeof err, fault, await window.__ZORV__.invoke('echo', {})];)"),
              R"([{"a":[1,"ب ✓ 😀",null]},{},"تعذّر: nothing","string","a fault inside",{}])");
}

TEST_F(PageTest, ACallMadeWhileADialogIsOpenRunsAfterIt) {
    std::vector<std::string> log;
    commands = [&](std::string_view name, std::string_view, app::Dispatcher::Respond respond) {
        log.emplace_back(std::string(name) + " begins");
        if (name == "dialog")
            run_for(std::chrono::milliseconds(400));  // a modal dialog spins the loop
        log.emplace_back(std::string(name) + " ends");
        respond(std::string(name == "dialog" ? "1" : "2"));
    };
    EXPECT_EQ(js(R"(
        const dialog = window.__ZORV__.invoke('dialog', {});
        const next = window.__ZORV__.invoke('next', {});
        return [await dialog, await next];)"),
              "[1,2]");
    EXPECT_EQ(log, (std::vector<std::string>{"dialog begins", "dialog ends", "next begins",
                                             "next ends"}));
}

TEST_F(PageTest, OtherCallsAreAnsweredWhileOneWaitsForItsAnswer) {
    app::Dispatcher::Respond printing;
    commands = [&](std::string_view name, std::string_view, app::Dispatcher::Respond respond) {
        if (name == "print")
            printing = std::move(respond);
        else
            respond(std::string("\"now\""));
    };
    EXPECT_EQ(js(R"(
        window.answers = [];
        window.__ZORV__.invoke('print', {}).then((v) => window.answers.push('print:' + v));
        window.answers.push(await window.__ZORV__.invoke('other', {}));
        return window.answers;)"),
              R"(["now"])");
    ASSERT_TRUE(printing);
    printing(app::null_reply());
    EXPECT_TRUE(run_until([&] { return js("return window.answers.length") == "2"; }));
    EXPECT_EQ(js("return window.answers"), R"(["now","print:null"])");
}

TEST_F(PageTest, EventsReachTheirListenersUntilTheyUnsubscribe) {
    EXPECT_EQ(js(R"(
        window.heard = [];
        window.stopOpenFile = await window.__ZORV__.listen('open-file', (p) => window.heard.push(['open-file', p]));
        await window.__ZORV__.listen('cad-send', (p) => window.heard.push(['cad-send', p]));
        await window.__ZORV__.listen('cad-send', () => { throw new Error('a faulty listener'); });
        return true;)"),
              "true");
    window.channel().emit("open-file", "null");
    window.channel().emit("cad-send", R"({"folder":"x"})");
    window.channel().emit("unheard", "null");
    ASSERT_TRUE(run_until([&] { return js("return window.heard.length") == "2"; }));
    js("window.stopOpenFile(); return true");
    window.channel().emit("open-file", "null");
    window.channel().emit("cad-send", "null");
    ASSERT_TRUE(run_until([&] { return js("return window.heard.length") == "3"; }));
    run_for(std::chrono::milliseconds(200));
    EXPECT_EQ(js("return window.heard"),
              R"([["open-file",null],["cad-send",{"folder":"x"}],["cad-send",null]])");
}

TEST_F(PageTest, ThePageIsServedWithItsContentPolicy) {
    EXPECT_EQ(js(R"(
        const page = await fetch('/index.html');
        const missing = await fetch('/assets/missing.js');
        return [window.inlineRan ?? false, window.fileRan ?? false,
                page.headers.get('content-security-policy'), missing.status];)"),
              std::string(R"([false,true,")") + content_security_policy + R"(",404])");
}

TEST_F(PageTest, ThePageGoesNowhereButItsOwnAddresses) {
    js("location.href = 'https://example.invalid/'; return true");
    js("window.open('https://example.invalid/'); return true");
    run_for(std::chrono::milliseconds(500));
    EXPECT_STREQ(webkit_web_view_get_uri(window.view()), "zorv://app/");
    EXPECT_EQ(js("return window.fileRan === true"), "true");  // still the same page

    js("location.href = 'zorv://app/other.html'; return true");
    ASSERT_TRUE(run_until([&] { return js("return document.title") == "\"other\""; }));
    EXPECT_EQ(js("return typeof window.__ZORV__.invoke"), "\"function\"");
}

TEST(PageChannel, APageOfAnotherOriginGetsNoBridgeAndItsCallsAreNotRun) {
    auto context = adopt(webkit_web_context_new_ephemeral());
    GtkWidget* holder = gtk_offscreen_window_new();
    auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context.get()));
    gtk_container_add(GTK_CONTAINER(holder), GTK_WIDGET(view));
    gtk_widget_show_all(holder);
    int calls = 0;
    {
        PageChannel channel(
            view, [&](std::string_view, std::string_view, app::Dispatcher::Respond respond) {
                ++calls;
                respond(app::null_reply());
            });
        webkit_web_view_load_html(view, "<p>elsewhere</p>", "https://example.invalid/");
        ASSERT_TRUE(run_until([&] { return !webkit_web_view_is_loading(view); }));
        EXPECT_EQ(run_js(view, R"(
            const bridge = typeof window.__ZORV__;
            const reply = await window.webkit.messageHandlers.zorv.postMessage(JSON.stringify({cmd: 'echo'}));
            return [bridge, reply ?? 'none'];)"),
                  R"(["undefined","none"])");
    }
    EXPECT_EQ(calls, 0);
    gtk_widget_destroy(holder);
}

}  // namespace
}  // namespace zorv::shell
