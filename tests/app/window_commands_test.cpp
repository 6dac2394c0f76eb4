/*
 * Checks the commands that need the window: choosing a PDF path, printing to it and opening a
 * path. `call` sends a command through `call_async` and returns the reply if it came at once. A
 * choice made with `pick` permits one `print_pdf` to that same path; the print reaches
 * PrintingHost, which keeps the callback, and the reply follows only when a test invokes
 * `finish_printing`. Everything except printing is passed to the wrapped FakeHost, whose records
 * the tests read.
 */
#include <gtest/gtest.h>

#include "app/application.hpp"
#include "app/fake_host.hpp"
#include "support/temp_home.hpp"

namespace zorv::app {
namespace {

// A host that records like FakeHost but prints when the test says so.
class PrintingHost final : public Host {
  public:
    testing::FakeHost fake;
    std::vector<std::filesystem::path> printed;
    // Holds the callback of the latest print. Until a test calls it, the command stays unanswered.
    PrintDone finish_printing;

    std::optional<std::filesystem::path> file_dialog(const FileDialog& dialog) override {
        return fake.file_dialog(dialog);
    }
    void emit(std::string_view event, std::string_view payload) override {
        fake.emit(event, payload);
    }
    std::expected<void, std::string> open_path(const std::filesystem::path& path) override {
        // This path plays a failure to start the opener. It returns before the fake, so it is not
        // recorded in `opened`.
        if (path == "/unopenable")
            return std::unexpected(std::string("Failed to execute child process"));
        return fake.open_path(path);
    }
    void print_to_pdf(const std::filesystem::path& target, PrintDone done) override {
        printed.push_back(target);
        finish_printing = std::move(done);
    }
    void quit() override { fake.quit(); }
};

constexpr const char* unchosen = "لم يُختر هذا الملف في نافذة حفظ PDF — اختر الملف من جديد";

class WindowCommandsTest : public ::testing::Test {
  protected:
    WindowCommandsTest() : app(std::move(Application::setup(host, {"zorv"}).value())) {}

    // The answer, if the command gave one before returning.
    std::optional<Reply> call(std::string_view name, std::string_view args) {
        // The callback refers to this local, so the helper suits replies that come before
        // `call_async` returns. A test that finishes a print later passes a callback of its own,
        // bound to a variable that lives long enough.
        std::optional<Reply> answer;
        app->call_async(name, args, [&answer](Reply reply) { answer = std::move(reply); });
        return answer;
    }

    // A null `answer` plays a cancelled dialog. The final value() throws if the command did not
    // reply at once.
    Reply pick(const char* answer) {
        host.fake.dialog_answers.push_back(answer ? std::optional<std::filesystem::path>(answer)
                                                  : std::nullopt);
        return call("pick_pdf_path", R"({"name":"Villa"})").value();
    }

    // Members are built in this order and destroyed in reverse: the home exists before setup runs,
    // and the application goes before the host it was given.
    testing::TempHome home;
    PrintingHost host;
    std::unique_ptr<Application> app;
};

TEST_F(WindowCommandsTest, PickPdfPathSuggestsTheTrimmedProjectName) {
    // The backslash sequences sit in raw strings, so it is the JSON parser that turns them into a
    // tab, an ideographic space and a no-break space. Trimming has to cover these too, and a name
    // with nothing left falls back to "ZORV".
    const struct {
        const char* args;
        const char* suggested;
    } cases[] = {
        {R"({"name":"  فيلا الشرق \t"})", "فيلا الشرق - ZORV.pdf"},
        {R"({"name":"Villa/Block: A?"})", "Villa/Block: A? - ZORV.pdf"},  // the dialog makes it fit
        {R"({"name":""})", "ZORV - ZORV.pdf"},
        {R"({"name":" \u3000\u00a0 "})", "ZORV - ZORV.pdf"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the count of one below concerns this call alone. No
        // dialog answer is queued, and the command replies null as for a cancelled dialog.
        host.fake.dialogs_shown.clear();
        EXPECT_EQ(call("pick_pdf_path", c.args), Reply("null")) << c.args;
        ASSERT_EQ(host.fake.dialogs_shown.size(), 1u);
        const auto& shown = host.fake.dialogs_shown[0];
        EXPECT_EQ(shown.suggested_name, c.suggested);
        EXPECT_EQ(shown.kind, Host::DialogKind::save);
        EXPECT_EQ(shown.title, "تصدير تقرير الحصر إلى PDF");
        EXPECT_EQ(shown.filter.name, "ملف PDF (*.pdf)");
        EXPECT_EQ(shown.filter.extensions, std::vector<std::string>{"pdf"});
    }
    EXPECT_EQ(call("pick_pdf_path", "{}"),
              Reply(std::unexpected(
                  std::string("invalid args `name` for command `pick_pdf_path`: command "
                              "pick_pdf_path missing required key name"))));
}

TEST_F(WindowCommandsTest, PrintPdfWritesOnlyTheFileJustChosenAndOnlyOnce) {
    const auto print = [&](const char* path) {
        return call("print_pdf", std::string(R"({"path":")") + path + "\"}");
    };
    // Nothing has been chosen yet, so even a well-formed path is refused.
    EXPECT_EQ(print("/home/u/.bashrc"), Reply(std::unexpected(std::string(unchosen))));

    EXPECT_EQ(pick("/home/u/تقرير \"A\".pdf"), Reply(R"("/home/u/تقرير \"A\".pdf")"));
    // A wrong path is refused without using up the choice: the chosen file can still be printed
    // below.
    EXPECT_EQ(print("/home/u/other.pdf"), Reply(std::unexpected(std::string(unchosen))));
    EXPECT_TRUE(host.printed.empty());

    // The chosen file is printed; the answer comes when printing is done.
    EXPECT_FALSE(call("print_pdf", R"({"path":"/home/u/تقرير \"A\".pdf"})"));
    EXPECT_EQ(host.printed, std::vector<std::filesystem::path>{"/home/u/تقرير \"A\".pdf"});
    // Meanwhile the other commands answer at once.
    EXPECT_EQ(call("open_path", R"({"path":"/home/u"})"), Reply("null"));

    // The choice is spent when printing starts, not when it ends. The first print is still pending
    // here, and the second request is refused without reaching the host.
    EXPECT_EQ(call("print_pdf", R"({"path":"/home/u/تقرير \"A\".pdf"})"),
              Reply(std::unexpected(std::string(unchosen))));
    EXPECT_EQ(host.printed.size(), 1u);
}

TEST_F(WindowCommandsTest, PrintPdfAnswersWithThePrintingOutcome) {
    const struct {
        std::expected<void, std::string> outcome;
        Reply answer;
    } cases[] = {
        {{}, Reply("null")},
        {std::unexpected(std::string("انتهت مهلة إنشاء PDF")),
         Reply(std::unexpected(std::string("انتهت مهلة إنشاء PDF")))},
    };
    for (const auto& c : cases) {
        // Each print uses up its choice, so every case needs a new one.
        ASSERT_TRUE(pick("/tmp/r.pdf"));
        std::optional<Reply> answer;
        app->call_async("print_pdf", R"({"path":"/tmp/r.pdf"})",
                        [&](Reply reply) { answer = std::move(reply); });
        EXPECT_FALSE(answer);
        // Runs the stored callback, which fills `answer` before returning: success becomes null
        // and an error is passed on word for word.
        host.finish_printing(c.outcome);
        EXPECT_EQ(answer, c.answer);
    }
    // The synchronous road cannot wait for the window.
    ASSERT_TRUE(pick("/tmp/r.pdf"));
    // The path has just been chosen, so the refusal can only be about the synchronous call.
    EXPECT_EQ(
        app->call("print_pdf", R"({"path":"/tmp/r.pdf"})"),
        Reply(std::unexpected(std::string("Command print_pdf answers only through the window"))));
}

TEST_F(WindowCommandsTest, ACancelledDialogWithdrawsTheEarlierChoice) {
    ASSERT_TRUE(pick("/tmp/r.pdf"));
    // Cancelling replies null and also clears the stored path, so the file picked before can no
    // longer be printed.
    EXPECT_EQ(pick(nullptr), Reply("null"));
    EXPECT_EQ(call("print_pdf", R"({"path":"/tmp/r.pdf"})"),
              Reply(std::unexpected(std::string(unchosen))));
    EXPECT_TRUE(host.printed.empty());
}

TEST_F(WindowCommandsTest, OpenPathHandsThePathOnAndReportsOnlyAFailureToStart) {
    // The host accepted the path, so the reply is null although no such folder exists; only an
    // error returned by the host is reported.
    EXPECT_EQ(call("open_path", R"({"path":"/no/such/folder"})"), Reply("null"));
    EXPECT_EQ(host.fake.opened, std::vector<std::filesystem::path>{"/no/such/folder"});
    EXPECT_EQ(call("open_path", R"({"path":"/unopenable"})"),
              Reply(std::unexpected(std::string("Failed to execute child process"))));
    EXPECT_EQ(call("open_path", R"({"path":7})").value().error(),
              "invalid args `path` for command `open_path`: invalid type: integer `7`, expected a "
              "string");
}

TEST_F(WindowCommandsTest, OpenPathRefusesAPathHoldingNulBeforeAnyHostSeesIt) {
    // The escape reaches the command as six characters and becomes a NUL only in the parsed
    // string. Passed on as a C string, the first path would end at "/etc/passwd", hiding the
    // ".txt" from whoever opens it.
    for (const char* args : {R"({"path":"/etc/passwd\u0000.txt"})", R"({"path":"\u0000"})"}) {
        EXPECT_EQ(call("open_path", args), Reply(std::unexpected(std::string("مسار غير صحيح"))));
    }
    EXPECT_TRUE(host.fake.opened.empty());
}

TEST_F(WindowCommandsTest, EveryOtherCommandAnswersAtOnceThroughTheCallback) {
    // Command names are matched with their case, and an unknown name is answered with an error
    // through the same callback.
    EXPECT_EQ(call("Open_path", "{}"),
              Reply(std::unexpected(std::string("Command Open_path not found"))));
    EXPECT_EQ(
        call("open_path", "{"),
        Reply(std::unexpected(std::string("EOF while parsing an object at line 1 column 1"))));
}

}  // namespace
}  // namespace zorv::app
