/*
 * Prints a web view to a PDF file through GTK's virtual printer and reports the outcome once
 * through a callback. Each request is a job that starts a timer and a search for the printer
 * together; the first match starts WebKit's print operation, whose end leads to a check of the
 * file written. Success, failure and timeout all meet in answer(), which lets only the first
 * through. The job has no owner but the callbacks it registers, so it lives as long as one of them
 * may still run.
 */
#include "shell/pdf_printer.hpp"

#include <gtk/gtkunixprint.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

namespace zorv::shell {
namespace {

// A prefix, to which the reason is appended; the two below are whole messages.
constexpr const char* failed_text = "تعذّر إنشاء PDF: ";
constexpr const char* timed_out_text = "انتهت مهلة إنشاء PDF";
constexpr const char* not_written_text = "تعذّر إنشاء PDF (هل الملف مفتوح في برنامج آخر؟)";

// "message (0x0000000C)": the error's message and its code.
std::string error_text(std::string_view message, std::optional<unsigned> code) {
    std::string text(message);
    if (!code) return text;
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string hex = "0x";
    // Takes four bits at a time from the top, so there are always eight digits: for 12, seven
    // zeros and then C.
    for (int shift = 28; shift >= 0; shift -= 4)
        hex += digits[(*code >> shift) & 0xFu];
    return text.empty() ? hex : text + " (" + hex + ")";
}

// The printer of GTK's file backend: the virtual printer that takes PDF.
// Found by what it is, as its name is translated.
bool prints_pdf_to_file(GtkPrinter* printer) {
    return gtk_printer_is_virtual(printer) && gtk_printer_accepts_pdf(printer);
}

// Null when the target cannot be written as a URI, with the reason in `error`; a relative path
// fails this way, as g_filename_to_uri takes absolute ones only.
GObjectPtr<GtkPrintSettings> file_settings(const char* printer, const std::filesystem::path& target,
                                           std::string& error) {
    GErrorPtr failure;
    GCharPtr uri(g_filename_to_uri(target.c_str(), nullptr, GErrorOut(failure)));
    if (!uri) {
        error = failure->message;
        return nullptr;
    }
    auto settings = adopt(gtk_print_settings_new());
    gtk_print_settings_set_printer(settings.get(), printer);
    gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_URI, uri.get());
    gtk_print_settings_set(settings.get(), GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, "pdf");
    gtk_print_settings_set_orientation(settings.get(), GTK_PAGE_ORIENTATION_PORTRAIT);
    return settings;
}

GObjectPtr<GtkPageSetup> a4_without_margins() {
    auto setup = adopt(gtk_page_setup_new());
    GtkPaperSize* a4 = gtk_paper_size_new(GTK_PAPER_NAME_A4);
    gtk_page_setup_set_paper_size(setup.get(), a4);
    // The page setup keeps its own copy of the size, so this one is freed here.
    gtk_paper_size_free(a4);
    gtk_page_setup_set_orientation(setup.get(), GTK_PAGE_ORIENTATION_PORTRAIT);
    gtk_page_setup_set_top_margin(setup.get(), 0, GTK_UNIT_MM);
    gtk_page_setup_set_bottom_margin(setup.get(), 0, GTK_UNIT_MM);
    gtk_page_setup_set_left_margin(setup.get(), 0, GTK_UNIT_MM);
    gtk_page_setup_set_right_margin(setup.get(), 0, GTK_UNIT_MM);
    return setup;
}

// One print request, kept alive by the callbacks that may still answer it.
class PrintJob : public std::enable_shared_from_this<PrintJob> {
  public:
    PrintJob(WebKitWebView* view, std::filesystem::path target, app::Host::PrintDone done)
        : view_(add_ref(view)), target_(std::move(target)), done_(std::move(done)) {}

    // Needs the job to be in a shared_ptr already, since keep_alive() calls shared_from_this().
    void start(std::chrono::milliseconds limit) {
        timeout_ = g_timeout_add_full(
            G_PRIORITY_DEFAULT, static_cast<guint>(limit.count()),
            [](gpointer job) {
                auto& self = **static_cast<std::shared_ptr<PrintJob>*>(job);
                // Cleared first so that answer() does not remove the source now running; the
                // return value ends it.
                self.timeout_ = 0;
                self.answer(std::unexpected(std::string(timed_out_text)));
                return G_SOURCE_REMOVE;
            },
            keep_alive(), release);
        gtk_enumerate_printers(
            [](GtkPrinter* printer, gpointer job) -> gboolean {
                if (!prints_pdf_to_file(printer)) return FALSE;
                (*static_cast<std::shared_ptr<PrintJob>*>(job))->print_with(printer);
                // TRUE ends the search, so only the first matching printer is used.
                return TRUE;
            },
            keep_alive(),
            [](gpointer job) {
                // GTK calls this when the search is over, whether or not a printer was taken, so
                // printing_ tells the two cases apart.
                auto* self = static_cast<std::shared_ptr<PrintJob>*>(job);
                if (!(*self)->printing_)
                    (*self)->fail_step("settings", "no printer that prints to a file");
                release(job);
            },
            FALSE);
    }

  private:
    // One holder of the job for one callback's user data; each must be given back through
    // release() exactly once.
    gpointer keep_alive() { return new std::shared_ptr<PrintJob>(shared_from_this()); }
    static void release(gpointer job) { delete static_cast<std::shared_ptr<PrintJob>*>(job); }

    void print_with(GtkPrinter* printer) {
        // Set before anything can fail, so that an error in the settings is not followed by a
        // report that no printer was found.
        printing_ = true;
        std::string error;
        auto settings = file_settings(gtk_printer_get_name(printer), target_, error);
        if (!settings) return fail_step("settings", error);
        operation_ = adopt(webkit_print_operation_new(view_.get()));
        webkit_print_operation_set_print_settings(operation_.get(), settings.get());
        webkit_print_operation_set_page_setup(operation_.get(), a4_without_margins().get());
        // Only notes the error: WebKit emits "finished" after "failed" too, and the answer is
        // given there.
        g_signal_connect_data(
            operation_.get(), "failed",
            G_CALLBACK(+[](WebKitPrintOperation*, GError* failure, gpointer job) {
                (*static_cast<std::shared_ptr<PrintJob>*>(job))->failure_ =
                    error_text(failure->message, static_cast<unsigned>(failure->code));
            }),
            keep_alive(), [](gpointer job, GClosure*) { release(job); }, GConnectFlags{});
        g_signal_connect_data(
            operation_.get(), "finished", G_CALLBACK(+[](WebKitPrintOperation*, gpointer job) {
                (*static_cast<std::shared_ptr<PrintJob>*>(job))->finished();
            }),
            keep_alive(), [](gpointer job, GClosure*) { release(job); }, GConnectFlags{});
        webkit_print_operation_print(operation_.get());
    }

    void finished() {
        // Breaks the cycle through the operation's signal closures.
        const auto done_printing = std::move(operation_);
        if (failure_) return answer(std::unexpected(failed_text + *failure_));
        std::error_code error;
        // An empty file gives 0; a missing one gives the largest value and sets `error`, so both
        // tests are needed, in this order.
        if (std::filesystem::file_size(target_, error) == 0 || error)
            return answer(std::unexpected(std::string(not_written_text)));
        answer({});
    }

    // A named step that failed: one line on standard error, and the answer.
    void fail_step(std::string_view step, std::string_view message) {
        // The views need not end in a null character, hence the explicit lengths.
        std::fprintf(stderr, "pdf: %.*s failed: %.*s\n", static_cast<int>(step.size()), step.data(),
                     static_cast<int>(message.size()), message.data());
        answer(std::unexpected(failed_text + std::string(step) + ": " + std::string(message)));
    }

    void answer(std::expected<void, std::string> outcome) {
        if (answered_) return;  // too late: the caller has its answer
        answered_ = true;
        // Removing the timer drops its hold on the job; the callback that led here still has its
        // own.
        if (timeout_ != 0) g_source_remove(timeout_);
        timeout_ = 0;
        done_(std::move(outcome));
    }

    GObjectPtr<WebKitWebView> view_;
    std::filesystem::path target_;
    app::Host::PrintDone done_;
    GObjectPtr<WebKitPrintOperation> operation_;
    // Set by "failed" and read once the operation finishes; empty means no error was reported.
    std::optional<std::string> failure_;
    // The timer's source id, 0 when none is pending.
    guint timeout_ = 0;
    bool printing_ = false;
    bool answered_ = false;
};

}  // namespace

PdfPrinter::PdfPrinter(WebKitWebView* view, std::chrono::milliseconds limit)
    : view_(add_ref(view)), limit_(limit) {}

void PdfPrinter::print(const std::filesystem::path& target, app::Host::PrintDone done) {
    // The job takes its own reference to the view and a copy of the path, so it can outlast this
    // call and the printer object.
    std::make_shared<PrintJob>(view_.get(), target, std::move(done))->start(limit_);
}

}  // namespace zorv::shell
