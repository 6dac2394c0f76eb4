// The window's page, its command channel and what it may load, with a test
// page served as zorv://app/.
#include <gtest/gtest.h>

#include "gui_support.hpp"
#include "json/writer.hpp"
#include "shell/app_origin.hpp"
#include "shell/main_window.hpp"

namespace zorv::shell {
namespace {

using testing::run_for;
using testing::run_js;
using testing::run_until;

// The inline script and the script file each set a flag of their own, so a test can tell which of
// them ran: the content policy must stop the first and let the second through.
constexpr const char* test_page = R"(<!doctype html><html><head><title>t</title>
<script>window.inlineRan = true;</script>
<script src="/main.js"></script></head><body>page</body></html>)";

// Shows the test page in a real window whose commands each test supplies. The window's handler
// looks at the two function members when a call arrives, so a test may set them after the window
// is built, but must do so before the page invokes anything: calling an empty std::function
// throws.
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
              [this](std::string_view name, std::string_view args, app::CallKeeping* keeping,
                     app::Dispatcher::Respond respond) {
                  // Goes first when both are set. The pointer passed on is null for a call whose
                  // argument is not kept, so such a function has to check it.
                  if (keeping_commands)
                      return keeping_commands(name, args, keeping, std::move(respond));
                  commands(name, args, std::move(respond));
              },
              false) {
        EXPECT_TRUE(page_loaded());
    }
    // Runs before the members are destroyed, so the GTK window goes while the handler's functions
    // and the web context still exist.
    ~PageTest() override { gtk_widget_destroy(GTK_WIDGET(window.window())); }

    // Waits for the view to stop loading, then asks the page itself; when the wait times out the
    // script is not run. The answer is JSON text, which is why the expected word carries its
    // quotes.
    bool page_loaded() {
        return run_until([&] { return !webkit_web_view_is_loading(window.view()); }) &&
               run_js(window.view(), "return document.readyState") == "\"complete\"";
    }
    std::string js(const std::string& body) { return run_js(window.view(), body); }

    // Members are built in this order and destroyed in reverse: the window needs the context in
    // its constructor, and its handler reads the two functions, so it comes last.
    GObjectPtr<WebKitWebContext> context;
    std::function<void(std::string_view, std::string_view, app::Dispatcher::Respond)> commands;
    // Commands that see what the channel keeps of each call, when set.
    PageChannel::Commands keeping_commands;
    MainWindow window;
};

TEST_F(PageTest, InvokeAnswersTheValueOrRejectsWithTheErrorText) {
    // Shows three outcomes of a command: a value, an exception, and an error answered through
    // respond. The page sees the last two alike, as a rejection.
    commands = [](std::string_view name, std::string_view args, app::Dispatcher::Respond respond) {
        if (name == "echo") return respond(std::string(args));
        if (name == "faulty") throw std::runtime_error("a fault inside");
        respond(std::unexpected("تعذّر: " + std::string(name)));
    };
    // A call without arguments reaches the command as {}, so bare comes back as an empty object.
    // Rejections carry the text itself, not an Error object, which is what typeof err checks.
    EXPECT_EQ(js(R"(
        const ok = await window.__ZORV__.invoke('echo', {a: [1, 'ب ✓ 😀', null]});
        const bare = await window.__ZORV__.invoke('echo');
        let err; try { await window.__ZORV__.invoke('nothing', {}); } catch (e) { err = e; }
        let fault; try { await window.__ZORV__.invoke('faulty', {}); } catch (e) { fault = e; }
        return [ok, bare, err, typeof err, fault, await window.__ZORV__.invoke('echo', {})];)"),
              R"([{"a":[1,"ب ✓ 😀",null]},{},"تعذّر: nothing","string","a fault inside",{}])");
}

// The first command spins the main loop inside its own handler, so the second call can arrive
// while the first is still on the stack. It has to wait there: a command run from the nested loop
// would put "next begins" between the dialog's two entries.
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

// A command may move its respond away and return without answering. That leaves the call open but
// must not hold up the queue, unlike a handler that has not yet returned.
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

// For cad-send one listener records and a second one throws. The second round of events shows that
// the fault of one listener stops neither the other listener nor later events.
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
    // Takes away the open-file listener alone. Of the next two events just cad-send may add an
    // entry, so the count goes from 2 to 3.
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
    // A refused navigation gives nothing to wait for, so the test waits a fixed time and then
    // looks whether the page is still there.
    run_for(std::chrono::milliseconds(500));
    EXPECT_STREQ(webkit_web_view_get_uri(window.view()), "zorv://app/");
    EXPECT_EQ(js("return window.fileRan === true"), "true");  // still the same page

    // An address of the page's own is followed. other.html has no script, so the invoke found
    // there shows that the bridge is also put into a page opened later.
    js("location.href = 'zorv://app/other.html'; return true");
    ASSERT_TRUE(run_until([&] { return js("return document.title") == "\"other\""; }));
    EXPECT_EQ(js("return typeof window.__ZORV__.invoke"), "\"function\"");
}

// Posts `body` to the call address as the bridge would, with the call id
// "t:1", and returns the status, or the reply's text when one comes.
constexpr const char* post_as_the_bridge = R"(
    const reply = new Promise((resolve) => window.addEventListener('zorv-reply',
        ({detail}) => detail.call === 't:1' && resolve(detail.reply)));
    const response = await fetch('zorv://app/__zorv__/invoke',
        {method: 'POST', headers: {'Zorv-Call': 't:1'}, body: args.body});
    return response.status === 204 ? JSON.parse(await reply) : response.status;)";

// Builds the whole script. JSON quoting makes the text, even malformed JSON, a JavaScript string
// that reaches the address unchanged: the body { becomes const args = {body: "{"}; with the
// posting code after it.
std::string with_body(std::string_view body) {
    std::string script = "const args = {body: ";
    json::append_quoted(script, body);
    return script + "};" + post_as_the_bridge;
}

// Each request departs from the bridge's own in its method, its Zorv-Call header, the length of
// its id or its address. A wrong method or header gives 403; a query, a trailing slash or another
// letter case makes it a different address and gives 404.
TEST_F(PageTest, RequestsToTheCallAddressThatTheBridgeDoesNotMakeRunNothing) {
    int calls = 0;
    commands = [&](std::string_view, std::string_view, app::Dispatcher::Respond respond) {
        ++calls;
        respond(app::null_reply());
    };
    const std::string call = R"('{"cmd":"echo","args":{}}')";
    const struct {
        const char* request;
        const char* status;
    } cases[] = {
        {"fetch('zorv://app/__zorv__/invoke')", "403"},
        {"fetch('zorv://app/__zorv__/invoke', {method: 'PUT', headers: {'Zorv-Call': 't:1'}, "
         "body: CALL})",
         "403"},
        {"fetch('zorv://app/__zorv__/invoke', {method: 'POST', body: CALL})", "403"},
        {"fetch('zorv://app/__zorv__/invoke', {method: 'POST', headers: {'Zorv-Call': "
         "'x'.repeat(101)}, body: CALL})",
         "403"},
        {"fetch('zorv://app/__zorv__/invoke?x', {method: 'POST', headers: {'Zorv-Call': 't:1'}, "
         "body: CALL})",
         "404"},
        {"fetch('zorv://app/__zorv__/invoke/', {method: 'POST', headers: {'Zorv-Call': 't:1'}, "
         "body: CALL})",
         "404"},
        {"fetch('zorv://app/__zorv__/Invoke', {method: 'POST', headers: {'Zorv-Call': 't:1'}, "
         "body: CALL})",
         "404"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(js("const CALL = " + call + "; return (await " + c.request + ").status;"),
                  c.status)
            << c.request;
    }
    run_for(std::chrono::milliseconds(200));
    EXPECT_EQ(calls, 0);
    // The same body posted properly does run, so the refusals above come from how those requests
    // were made and not from the body or the test's own posting.
    EXPECT_EQ(js(with_body(R"({"cmd":"echo","args":{}})")), R"({"ok":null})");
    EXPECT_EQ(calls, 1);
}

TEST_F(PageTest, AMalformedCallIsAnsweredWithItsErrorAndRunsNothing) {
    int calls = 0;
    commands = [&](std::string_view, std::string_view, app::Dispatcher::Respond respond) {
        ++calls;
        respond(app::null_reply());
    };
    const std::string long_id(101, 'x');
    // Starts with bodies that are no JSON object or have no cmd that is a string, then goes
    // through the optional members. A fault in one of those must stop the whole call: many of
    // these bodies have a cmd that is in order, yet it may not run.
    const std::string bodies[] = {
        "",
        "{",
        "[]",
        R"({"args":{}})",
        R"({"cmd":7})",
        "\"echo\"",
        // calls sent along that are not a list of calls with their ids
        R"({"cmd":"echo","args":{},"then":{}})",
        R"({"cmd":"echo","args":{},"then":[{"cmd":"echo"}]})",
        R"({"cmd":"echo","args":{},"then":[{"cmd":"echo","call":""}]})",
        R"({"cmd":"echo","args":{},"then":[{"cmd":7,"call":"t:2"}]})",
        R"({"cmd":"echo","args":{},"then":[{"cmd":"echo","call":")" + long_id + R"("}]})",
        // an argument to keep in no slot there is
        R"({"cmd":"echo","args":{},"keep":4})",
        R"({"cmd":"echo","args":{},"keep":true})",
        // kept replies named other than as an object of call ids, or in no object
        R"({"cmd":"echo","args":{},"replies":[]})",
        R"({"cmd":"echo","args":{},"replies":{"project":1}})",
        R"({"cmd":"echo","args":[],"replies":{}})",
        R"({"cmd":"echo","args":{},"keep_reply":1})",
    };
    // Each round adds a zorv-reply listener for t:1 and leaves it there. The older ones resolve
    // promises that are already settled, so they do not disturb the new round.
    for (const auto& body : bodies) {
        const auto reply = js(with_body(body));
        // The error arrives as a reply after status 204; a refusal by status would give a bare
        // number and fail here. The wording of the message is left open.
        EXPECT_TRUE(reply.starts_with(R"({"err":")")) << body << " → " << reply;
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(PageTest, CallsMadeTogetherOnTheSameArgumentsAreSentOnce) {
    std::vector<std::string> log;
    commands = [&](std::string_view name, std::string_view args, app::Dispatcher::Respond respond) {
        log.push_back(std::string(name) + " " + std::string(args));
        if (name == "faulty") throw std::runtime_error("a fault inside");
        respond(std::string(args));
    };
    // Counts posts by replacing window.fetch. Seven calls run with five posts, since the first
    // three share one: each passes a new {project}, but the project inside is the same object. A
    // BigInt has no JSON form, so the two large calls fail without a post. Failures are compared
    // up to the colon, as a TypeError's message is the engine's own.
    EXPECT_EQ(js(R"(
        let posts = 0;
        const post = window.fetch;
        window.fetch = (...request) => (posts++, post(...request));
        const invoke = window.__ZORV__.invoke;
        const project = {rows: [1, 'ب']};
        const answers = await Promise.allSettled([
            invoke('calculate', {project}), invoke('faulty', {project}), invoke('review', {project}),
            invoke('review', {project: {...project}}),  // equal but not the same object
            invoke('echo', null), invoke('echo', null),
            invoke('large', {n: 1n}), invoke('large', {n: 1n}),  // cannot be sent: both fail
        ]);
        const later = await invoke('echo', {project});  // made in a later task
        window.fetch = post;
        return [posts, answers.map((a) => a.status === 'fulfilled' ? a.value : String(a.reason).split(':')[0]),
                later];)"),
              R"([5,[{"project":{"rows":[1,"ب"]}},"a fault inside",{"project":{"rows":[1,"ب"]}},)"
              R"({"project":{"rows":[1,"ب"]}},null,null,"TypeError","TypeError"],)"
              R"({"project":{"rows":[1,"ب"]}}])");
    const std::string args = R"({"project":{"rows":[1,"ب"]}})";
    // Sharing shows in the number of posts alone: each command still gets the full text of its
    // arguments, in the order the calls were made.
    EXPECT_EQ(log, (std::vector<std::string>{"calculate " + args, "faulty " + args,
                                             "review " + args, "review " + args, "echo null",
                                             "echo null", "echo " + args}));
}

// A large project edited the way the page edits its state (a new object
// along the path of each change), sent after each edit to "text", which
// answers the argument's text as it reached the core, and to "echo", which
// answers the argument itself, and then in an argument of another shape.
// Now and then the page goes on with the project as "load" answers it, a
// reply it asks to keep, which the next calls name instead of carrying.
// Each must be exactly what a whole send gives.
constexpr const char* edit_a_large_project = R"(
    let seed = 7;
    const random = (n) => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed % n; };
    const row = (i) => ({name: `C${i} عمود`, width: 0.3 + i / 1000, bars: [random(9), 16], note: null});
    let project = {info: {name: 'مشروع', floors: 3}, rows: Array.from({length: 600}, (_, i) => row(i))};
    const edits = [
        (p) => ({...p, rows: p.rows.map((r, i) => i === random(p.rows.length) ? {...r, width: random(1000) / 7} : r)}),
        (p) => ({...p, rows: p.rows.toSpliced(random(p.rows.length + 1), 0, row(random(5000)))}),
        (p) => ({...p, rows: p.rows.toSpliced(random(p.rows.length), 1 + random(3))}),
        (p) => ({...p, info: {...p.info, floors: random(9)}}),
        (p) => ({...p, info: {floors: p.info.floors, name: p.info.name}}),      // keys reordered
        (p) => ({...p, info: {...p.info, extra: p.info.extra ? undefined : 'x'}}), // one left out, in turn
        (p) => ({...p, rows: p.rows.map((r, i) => i % 97 === 0 ? {...r, bars: [...r.bars, 8]} : r)}),
        (p) => ({...p, rows: p.rows.map((r) => r), info: p.info}),               // new arrays, same rows
        (p) => p,                                                               // nothing changed
    ];
    const sizes = {posted: 0, edited: 0, referred: 0};
    const post = window.fetch;
    window.fetch = (url, request) => {
        sizes.posted += request.body.length;
        sizes.referred += request.body.includes('"replies"');
        return post(url, request);
    };
    window.addEventListener('zorv-reply', ({detail}) => { sizes.edited += detail.base ? 1 : 0; });
    const wrong = [];
    let before = null;
    for (let step = 0; step < 60; step++) {
        // A member given, left out and given again first, then edits at random.
        if (step > 0) project = edits[step <= 3 ? 5 : random(edits.length)](project);
        if (step % 7 === 3) project = await window.__ZORV__.invoke('load', {project}, {keep_reply: true});
        const args = {project};
        const [text, echo] = await Promise.all([window.__ZORV__.invoke('text', args), window.__ZORV__.invoke('echo', args)]);
        if (text !== JSON.stringify(args)) wrong.push(['text', step]);
        // An argument of another shape between them, as a save is.
        // (a member named as a kept reply comes first)
        const saved = {id: step, project};
        const saved_text = await window.__ZORV__.invoke('text', saved);
        if (saved_text !== JSON.stringify(saved) && saved_text !== JSON.stringify({project, id: step})) wrong.push(['saved', step]);
        if (JSON.stringify(echo) !== JSON.stringify(args)) wrong.push(['echo', step]);
        if (before && echo.project.info !== before.project.info && JSON.stringify(echo.project.info) === JSON.stringify(before.project.info))
            wrong.push(['not shared', step]);
        before = echo;
    }
    window.fetch = post;
    const whole = 60 * JSON.stringify({project}).length;
    await window.__ZORV__.invoke('echo', {});  // posted once the last large call was taken
    // Kept, so frozen through and through: the last argument and reply.
    const frozen_whole = (v) => v === null || typeof v !== 'object' || (Object.isFrozen(v) && Object.values(v).every(frozen_whole));
    const frozen = frozen_whole(project) && frozen_whole(before);
    return [wrong, sizes.posted < whole / 5, sizes.edited > 40, sizes.referred > 5, frozen];)";

// Compares what arrives with a whole send over 60 steps. Steps 3, 10, 17 and so on up to 59 begin
// with a load, nine in all, and each step makes three more calls, 189 together. The seed is fixed,
// so a failing step meets the same edits on the next run.
TEST_F(PageTest, LargeArgumentsAndRepliesTravelAsEditsAndArriveWhole) {
    commands = [](std::string_view name, std::string_view args, app::Dispatcher::Respond respond) {
        if (name == "echo") return respond(std::string(args));
        if (name == "load")
            return respond(std::string(*app::Args::parse("load", args)->raw("project")));
        std::string text;
        json::append_quoted(text, args);
        respond(std::move(text));
    };
    // In order: no step gave a wrong or needlessly copied value, less than a fifth of 60 whole
    // sends was posted, more than 40 replies came as edits, more than 5 requests named a kept
    // reply, and the last argument and reply are frozen all through.
    EXPECT_EQ(js(edit_a_large_project), "[[],true,true,true,true]");
}

TEST_F(PageTest, OnlyTheRepliesOfCallsWhoseArgumentIsKeptOrThatAskAreKept) {
    commands = [](std::string_view name, std::string_view, app::Dispatcher::Respond respond) {
        // Over 40,000 characters whichever command runs, so what decides between the three calls
        // is the size of the argument and keep_reply, not the size of the reply.
        std::string large;
        json::append_quoted(large, std::string(40'000, 'x') + std::string(name));
        respond(std::move(large));
    };
    // A large reply to a small argument (a project loaded) is only handed
    // over, unless the page asks to keep it; to a large one (a project
    // calculated) it is kept.
    EXPECT_EQ(js(R"(
        const kept = [];
        const heard = ({detail}) => kept.push(detail.keep === '1');
        window.addEventListener('zorv-reply', heard);
        const rows = Array.from({length: 2000}, (_, i) => ({i, name: 'صف ' + i}));
        await window.__ZORV__.invoke('load', {id: 1});
        await window.__ZORV__.invoke('calculate', {rows});
        await window.__ZORV__.invoke('load', {id: 1}, {keep_reply: true});
        window.removeEventListener('zorv-reply', heard);
        return kept;)"),
              "[false,true,true]");
}

// A large value, as a loaded project is.
std::string large_project() {
    std::string text = R"({"info":{"name":"مشروع"},"rows":[)";
    // Rows run from {"i":0,"w":0.25} to {"i":1999,"w":0.25}, about 39,000 bytes in all and without
    // spaces, as JSON.stringify would write them. The std::string is needed in the sum: two
    // character pointers cannot be added.
    for (int i = 0; i < 2000; ++i)
        text += (i ? "," : "") + std::string(R"({"i":)") + std::to_string(i) + R"(,"w":0.25})";
    return text + "]}";
}

// Commands where "load" answers `project` and every other command its
// argument's text as it reached the core, which `texts` keeps too.
auto load_or_text(const std::string& project, std::vector<std::string>& texts) {
    return [&project, &texts](std::string_view name, std::string_view args,
                              app::Dispatcher::Respond respond) {
        // Leaves before the text is noted, so the tests' counts of texts leave loads out.
        if (name == "load") return respond(project);
        texts.emplace_back(args);
        std::string text;
        json::append_quoted(text, args);
        respond(std::move(text));
    };
}

TEST_F(PageTest, AReplyThePageAsksToKeepGoesBackInALaterArgumentAsItsCall) {
    const std::string project = large_project();
    std::vector<std::string> texts;
    commands = load_or_text(project, texts);
    // Two loads and four sends give ssrrss. {project} and {id: 7, project} name the kept reply.
    // The third has a new project object with another info and goes as edits; so does the last,
    // since other was not kept and cannot be named, though its rows are equal. Keys are sorted
    // before comparing because a named member arrives first. Keeping also freezes a reply, hence
    // true for project and false for other.
    EXPECT_EQ(js(R"(
        const posted = [];
        const post = window.fetch;
        // r: a kept reply named; s: a small request, as edits are; w: the argument whole
        const sent = (body) => (body.includes('"replies"') ? 'r' : body.length < 1000 ? 's' : 'w');
        window.fetch = (url, request) => (posted.push(sent(request.body)), post(url, request));
        const sorted = (value) => JSON.stringify(value, (key, v) =>
            v && typeof v === 'object' && !Array.isArray(v) ? Object.fromEntries(Object.entries(v).sort()) : v);
        const project = await window.__ZORV__.invoke('load', {id: 1}, {keep_reply: true});
        const calls = [{project}, {id: 7, project}, {project: {...project, info: {name: 'ب'}}}];
        const other = await window.__ZORV__.invoke('load', {id: 2});
        calls.push({project: other});
        const same = [];
        for (const args of calls) same.push(sorted(JSON.parse(await window.__ZORV__.invoke('text', args))) === sorted(args));
        window.fetch = post;
        return [same, posted.join(''), Object.isFrozen(project.rows[5]), Object.isFrozen(other)];)"),
              R"([[true,true,true,true],"ssrrss",true,false])");
    // Put before the argument's own members, as the core answered it.
    ASSERT_EQ(texts.size(), 4U);
    EXPECT_EQ(texts[0], R"({"project":)" + project + "}");
    EXPECT_EQ(texts[1], R"({"project":)" + project + R"(,"id":7})");
}

TEST_F(PageTest, AnArgumentNamingAReplyTheShellNoLongerHoldsGoesAgainWhole) {
    const std::string project = large_project();
    std::vector<std::string> texts;
    commands = load_or_text(project, texts);
    // The first call naming it names another call instead, as if the shell
    // had let it go.
    EXPECT_EQ(js(R"(
        const post = window.fetch;
        const statuses = [];
        window.fetch = (url, request) => {
            const body = request.body.replace(/"replies":\{"project":"[^"]*"/, '"replies":{"project":"gone:1"');
            return post(url, {...request, body}).then((response) => (statuses.push(response.status), response));
        };
        const project = await window.__ZORV__.invoke('load', {id: 1}, {keep_reply: true});
        await window.__ZORV__.invoke('text', {project});
        for (let wait = 0; statuses.length < 3 && wait < 100; wait++) await new Promise((r) => setTimeout(r, 20));
        window.fetch = post;
        return statuses;)"),
              "[204,409,204]");
    // One entry: the load is not noted, and the call refused with 409 did not reach the command.
    // The bridge then sent the argument whole without the page asking. The script waits up to 100
    // × 20 ms for the third status, as the reply may arrive before that status is noted.
    ASSERT_EQ(texts.size(), 1U);
    EXPECT_EQ(texts[0], R"({"project":)" + project + "}");  // as the page writes it too
}

TEST_F(PageTest, EditsToAnArgumentTheCoreNoLongerHoldsGoAgainWhole) {
    std::vector<std::string> log;
    commands = [&](std::string_view name, std::string_view args, app::Dispatcher::Respond respond) {
        log.emplace_back(name);
        respond(std::string(args));
    };
    // The first large call is swallowed on its way, so the core never keeps
    // its argument; the next goes as edits to it, is refused, and goes whole.
    EXPECT_EQ(js(R"(
        const rows = Array.from({length: 2000}, (_, i) => ({i, name: 'صف ' + i}));
        const post = window.fetch;
        let statuses = [];
        window.fetch = (url, request) => {
            if (request.body.includes('"lost"')) return Promise.resolve(new Response(null, {status: 204}));
            return post(url, request).then((response) => (statuses.push(response.status), response));
        };
        window.__ZORV__.invoke('lost', {rows});
        const next = await window.__ZORV__.invoke('found', {rows: rows.with(5, {i: 5, name: 'خامس'})});
        await window.__ZORV__.invoke('small', {});  // posted once 'found' was taken
        for (let wait = 0; statuses.length < 3 && wait < 100; wait++) await new Promise((r) => setTimeout(r, 20));
        window.fetch = post;
        return [statuses, next.rows[5].name, next.rows.length];)"),
              R"([[409,204,204],"خامس",2000])");
    // lost is missing because the replaced fetch answered it inside the page. found is there once
    // though it was posted twice: the edits got 409 before the command ran, and the whole argument
    // then got 204.
    EXPECT_EQ(log, (std::vector<std::string>{"found", "small"}));
}

// What the channel tells a command of a call whose argument it keeps, and a
// command answering as the edits to the reply the page holds.
TEST_F(PageTest, ACommandThatKeepsItsOwnFormsMayAnswerAsEdits) {
    std::vector<std::string> seen;
    // An entry of seen gives the command, the call its argument is kept under, the call whose
    // argument was edited, the edits, the call of the reply the page holds, and the call of this
    // reply.
    keeping_commands = [&](std::string_view name, std::string_view, app::CallKeeping* keeping,
                           app::Dispatcher::Respond respond) {
        if (keeping == nullptr) {
            seen.emplace_back(std::string(name) + " -");
            return respond(app::null_reply());
        }
        // Drops what stands before the number, which the test does not fix: x:12 gives 12. Without
        // a colon, find returns npos, adding 1 wraps to 0 and the whole id is left.
        const auto id = [](const std::string& call) { return call.substr(call.find(':') + 1); };
        seen.push_back(std::string(name) + " " + id(keeping->argument) + " on " +
                       (keeping->edited.empty() ? "-" : id(keeping->edited)) + " " +
                       std::string(keeping->edits) + " held " +
                       (keeping->held.empty() ? "-" : id(keeping->held)) + " as " +
                       id(keeping->reply));
        // With no reply held there is nothing to edit, so a whole value goes, large enough to be
        // kept for the next call.
        if (keeping->held.empty())
            return respond(R"({"n":0,"big":")" + std::string(40'000, 'x') + "\"}");
        keeping->answered_as_edits = true;
        // The path starts at the reply's outer ok and not inside the value. seen has two entries
        // by now, so n becomes 2, and big stays as the page has it.
        respond(std::string(R"([[["ok","n"],)") + std::to_string(seen.size()) + "]]");
    };
    EXPECT_EQ(js(R"(
        const rows = Array.from({length: 2000}, (_, i) => ({i, name: 'صف ' + i}));
        const first = await window.__ZORV__.invoke('calc', {rows});
        const next = {rows: rows.with(1, {i: -1})};
        const [second, along] = await Promise.all([window.__ZORV__.invoke('calc', next), window.__ZORV__.invoke('other', next)]);
        const small = await window.__ZORV__.invoke('calc', {});
        return [first.n, second.n, second.big === first.big, Object.isFrozen(second), along.n, small];)"),
              "[0,2,true,true,0,null]");
    // An argument shared by two calls is kept under the first of them, so other names 2 as its
    // argument and 3 as its reply. Held replies go by command, so other has none yet. The two
    // spaces in the first entry are where the empty edits stand.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "calc 1 on -  held - as 1",
                        R"(calc 2 on 1 [[["rows",1],{"i":-1}]] held 1 as 2)",
                        R"(other 2 on 1 [[["rows",1],{"i":-1}]] held - as 3)",
                        "calc -",
                    }));
}

TEST_F(PageTest, ALargeCallRunsBeforeTheSmallOnesPostedAfterIt) {
    std::vector<std::string> log;
    commands = [&](std::string_view name, std::string_view args, app::Dispatcher::Respond respond) {
        log.emplace_back(std::string(name) + " " + std::to_string(args.size()));
        respond(app::null_reply());
    };
    // The large body takes several reads; the small ones are read at once.
    EXPECT_EQ(js(R"(
        const text = 'ب'.repeat(3_000_000);
        await Promise.all([window.__ZORV__.invoke('large', {text}),
                           window.__ZORV__.invoke('small', {}), window.__ZORV__.invoke('next', {})]);
        return true;)"),
              "true");
    // ب takes two bytes in UTF-8, so 3,000,000 of them make 6,000,000, and {"text":""} around them
    // adds 11. The order is that of the calls, though the small bodies could be read in full
    // before the large one.
    EXPECT_EQ(log, (std::vector<std::string>{"large 6000011", "small 2", "next 2"}));
}

TEST_F(PageTest, AReplyMeantForAPageSinceLeftDoesNotReachTheNextOne) {
    std::vector<app::Dispatcher::Respond> held;
    commands = [&](std::string_view, std::string_view, app::Dispatcher::Respond respond) {
        held.push_back(std::move(respond));
    };
    js("window.__ZORV__.invoke('wait', {}); return true");
    // The call must have reached the command before the reload, or held[0] would belong to the new
    // page.
    ASSERT_TRUE(run_until([&] { return held.size() == 1; }));
    js("location.reload(); return true");
    // Lets the reload begin. Asked at once, page_loaded could find the old page still complete,
    // and the next script would run in it.
    run_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(page_loaded());
    // The new page's first call, as the earlier page's was.
    js("window.got = []; window.__ZORV__.invoke('wait', {}).then((v) => window.got.push(v)); "
       "return true");
    ASSERT_TRUE(run_until([&] { return held.size() == 2; }));
    // Both calls are the first of their page. If ids began anew with each page, this answer would
    // fit the new page's waiting promise and settle it with the wrong value.
    held[0](std::string("\"for the page left\""));
    run_for(std::chrono::milliseconds(300));
    EXPECT_EQ(js("return window.got"), "[]");
    held[1](std::string("\"for this page\""));
    ASSERT_TRUE(run_until([&] { return js("return window.got.length") == "1"; }));
    EXPECT_EQ(js("return window.got"), R"(["for this page"])");
}

// A view of the same web context, or a page of another origin in the
// channel's own view: neither gets the bridge, and a call posted as the
// bridge would post it runs nothing.
TEST(PageChannel, CallsFromAnotherViewOrAnotherOriginAreRefused) {
    auto context = adopt(testing::new_test_context(testing::page_files({
        {"/index.html", "<!doctype html><title>t</title>"},
    })));
    GtkWidget* holder = gtk_offscreen_window_new();
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    auto* ours = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context.get()));
    auto* other = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context.get()));
    gtk_container_add(GTK_CONTAINER(holder), box);
    gtk_box_pack_start(GTK_BOX(box), GTK_WIDGET(ours), TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(box), GTK_WIDGET(other), TRUE, TRUE, 0);
    gtk_widget_show_all(holder);
    int calls = 0;
    {
        // The enclosing block ends the channel's life before holder is destroyed, so its view
        // exists for as long as the channel does.
        PageChannel channel(ours, [&](std::string_view, std::string_view, app::CallKeeping*,
                                      app::Dispatcher::Respond respond) {
            ++calls;
            respond(app::null_reply());
        });
        // With html given, uri serves as the page's address, which gives the page a foreign origin
        // without a network; without html the address itself is loaded.
        const auto load = [](WebKitWebView* view, const char* html, const char* uri) {
            if (html)
                webkit_web_view_load_html(view, html, uri);
            else
                webkit_web_view_load_uri(view, uri);
            return run_until([&] { return !webkit_web_view_is_loading(view); });
        };
        // Returns whether the bridge is in the page and what became of a call made by hand. A
        // fetch that the engine blocks rejects, and the catch turns that into "failed" so the
        // script still answers.
        const std::string post = R"(
            let status;
            try {
                status = (await fetch('zorv://app/__zorv__/invoke', {method: 'POST', mode: args.mode,
                    headers: args.headers, body: '{"cmd":"echo","args":{}}'})).status;
            } catch (e) { status = 'failed'; }
            return [typeof window.__ZORV__, status];)";
        const auto post_with = [&](WebKitWebView* view, const char* mode, bool header) {
            return run_js(view, std::string("const args = {mode: '") + mode + "', headers: " +
                                    (header ? "{'Zorv-Call': 't:1'}" : "{}") + "};" + post);
        };

        ASSERT_TRUE(load(other, nullptr, "zorv://app/"));
        // Address, origin, method and header are all as the bridge has them; it is the view that
        // earns the 403, and the bridge is not put into it either.
        EXPECT_EQ(post_with(other, "same-origin", true), R"(["undefined",403])");

        ASSERT_TRUE(load(ours, "<p>elsewhere</p>", "https://example.invalid/"));
        for (const char* mode : {"cors", "no-cors"}) {
            for (bool header : {true, false}) {
                const auto answer = post_with(ours, mode, header);
                // What the page can see of the answer depends on the mode: a no-cors response
                // reads as status 0, for one. So just the missing bridge is checked here, and the
                // count of calls below shows that nothing ran.
                EXPECT_TRUE(answer.starts_with(R"(["undefined",)")) << answer;
            }
        }
        run_for(std::chrono::milliseconds(200));
    }
    EXPECT_EQ(calls, 0);
    gtk_widget_destroy(holder);
}

}  // namespace
}  // namespace zorv::shell
