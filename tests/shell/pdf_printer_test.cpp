// Printing a page to PDF through the web view, checked with poppler's tools.
#include "shell/pdf_printer.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "gui_support.hpp"
#include "shell/main_window.hpp"
#include "support/temp_home.hpp"

namespace zorv::shell {
namespace {

using testing::run_until;
using Outcome = std::expected<void, std::string>;

// A navy page, so that a printed background shows.
constexpr const char* report_page =
    "<!doctype "
    "html><html><head><style>html,body{background:#0e2240;color:#fff;margin:0}</style></head>"
    "<body><h1>تقرير الحصر</h1></body></html>";

// The exit status is not asked for, so a tool that can't be started or that fails shows up as
// missing text in the caller's checks. The text stays null when the spawn fails, and g_free
// accepts that.
std::string output_of(const std::string& command) {
    std::string out;
    gchar* text = nullptr;
    if (g_spawn_command_line_sync(command.c_str(), &text, nullptr, nullptr, nullptr)) out = text;
    g_free(text);
    return out;
}

class PdfPrinterTest : public ::testing::Test {
  protected:
    // The window is built on the context, so the context has to be declared before it. The
    // constructor then turns the main loop until the page has loaded, so that no test prints a
    // half-loaded page.
    PdfPrinterTest()
        : context(adopt(
              testing::new_test_context(testing::page_files({{"/index.html", report_page}})))),
          window(
              context.get(),
              [](std::string_view, std::string_view, app::CallKeeping*,
                 app::Dispatcher::Respond respond) { respond(app::null_reply()); },
              false) {
        EXPECT_TRUE(run_until([&] { return !webkit_web_view_is_loading(window.view()); }));
    }
    // This body runs before the members are destroyed, so the GTK window goes while its web
    // context is still held.
    ~PdfPrinterTest() override { gtk_widget_destroy(GTK_WIDGET(window.window())); }

    // Every answer a print gives, after waiting for the first one and a
    // while longer for any that should not come.
    std::vector<Outcome> print(PdfPrinter& printer, const std::filesystem::path& target) {
        std::vector<Outcome> outcomes;
        printer.print(target, [&](Outcome outcome) { outcomes.push_back(std::move(outcome)); });
        // If no answer comes within 60 seconds, the list stays empty and the caller's check for
        // exactly one outcome fails.
        run_until([&] { return !outcomes.empty(); }, std::chrono::seconds(60));
        testing::run_for(std::chrono::seconds(2));
        return outcomes;
    }

    testing::TempDir folder;
    GObjectPtr<WebKitWebContext> context;
    MainWindow window;
};

TEST_F(PdfPrinterTest, ThePageBecomesAnA4PdfWithItsBackground) {
    const auto target = folder.path() / "تقرير - ZORV.pdf";
    const auto outcomes = print(window.printer(), target);
    ASSERT_EQ(outcomes.size(), 1u);
    ASSERT_TRUE(outcomes[0]) << outcomes[0].error();

    const auto info = output_of("pdfinfo '" + target.string() + "'");
    EXPECT_NE(info.find(" pts (A4)\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    // The top of the page, behind the heading, rendered at 10 dpi, is navy.
    const auto image = folder.path() / "page";
    // With -singlefile the output name gets no page number, so the file is exactly the given name
    // plus ".ppm".
    output_of("pdftoppm -r 10 -singlefile '" + target.string() + "' '" + image.string() + "'");
    std::ifstream in(image.string() + ".ppm", std::ios::binary);
    std::string magic;
    int width = 0, height = 0, depth = 0;
    in >> magic >> width >> height >> depth;
    // Reading the depth stops before the single whitespace byte that ends the PPM header; left
    // unread, it would shift every colour by one byte.
    in.get();
    ASSERT_EQ(magic, "P6");
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 3));
    in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    // A4 at 10 dpi is about 83 by 117 pixels. Then 117 / 60 gives row 1 and 83 / 2 column 41, so
    // the offset is (83 + 41) * 3 = 372.
    const auto middle = static_cast<std::size_t>(((height / 60) * width + width / 2) * 3);
    // A difference of 8 leaves room for colour rounding: red may be 6 to 22, while white paper at
    // 255 fails.
    EXPECT_NEAR(pixels[middle], 0x0e, 8);
    EXPECT_NEAR(pixels[middle + 1], 0x22, 8);
    EXPECT_NEAR(pixels[middle + 2], 0x40, 8);
}

TEST_F(PdfPrinterTest, AFileThatCannotBeWrittenIsAFailureAnsweredOnce) {
    const auto outcomes = print(window.printer(), folder.path() / "no such folder" / "r.pdf");
    ASSERT_EQ(outcomes.size(), 1u);
    ASSERT_FALSE(outcomes[0]);
    EXPECT_TRUE(outcomes[0].error().starts_with("تعذّر إنشاء PDF")) << outcomes[0].error();
}

TEST_F(PdfPrinterTest, AfterTheTimeLimitTheAnswerIsTheTimeOutAndALateOutcomeIsDropped) {
    // This second printer shares the window's view but gives up after 1 ms, long before a PDF can
    // be finished. The extra two seconds in print() would let a late outcome through as a second
    // entry.
    PdfPrinter hasty(window.view(), std::chrono::milliseconds(1));
    const auto target = folder.path() / "late.pdf";
    const auto outcomes = print(hasty, target);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0], Outcome(std::unexpected(std::string("انتهت مهلة إنشاء PDF"))));
}

}  // namespace
}  // namespace zorv::shell
