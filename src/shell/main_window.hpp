#pragma once
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>

#include "shell/gobject_ptr.hpp"
#include "shell/page_channel.hpp"
#include "shell/pdf_printer.hpp"

namespace zorv::shell {

// The window "main": the web view showing the page from zorv://app/, which
// may go nowhere else, with the page's command channel and PDF printing.
class MainWindow {
  public:
    MainWindow(WebKitWebContext* context, PageChannel::Commands commands,
               bool controlled_by_automation);
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    GtkWindow* window() const { return GTK_WINDOW(window_.get()); }
    WebKitWebView* view() const { return WEBKIT_WEB_VIEW(view_.get()); }
    PageChannel& channel() { return *channel_; }
    PdfPrinter& printer() { return printer_; }

  private:
    GObjectPtr<GtkWidget> window_;
    GObjectPtr<GtkWidget> view_;
    std::unique_ptr<PageChannel> channel_;
    PdfPrinter printer_;
};

}  // namespace zorv::shell
