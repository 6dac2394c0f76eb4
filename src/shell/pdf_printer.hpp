#pragma once
#include <webkit2/webkit2.h>

#include <chrono>
#include <filesystem>

#include "app/host.hpp"
#include "shell/gobject_ptr.hpp"

namespace zorv::shell {

// Prints the page a web view shows, as it stands, to a PDF file: A4
// portrait, no margins (the report page brings its own), backgrounds
// printed. Each print answers once: when the file is written, when printing
// fails, or when `limit` has passed; an outcome after that is dropped.
class PdfPrinter {
  public:
    static constexpr std::chrono::milliseconds default_limit = std::chrono::seconds(120);

    explicit PdfPrinter(WebKitWebView* view, std::chrono::milliseconds limit = default_limit);

    void print(const std::filesystem::path& target, app::Host::PrintDone done);

  private:
    GObjectPtr<WebKitWebView> view_;
    std::chrono::milliseconds limit_;
};

}  // namespace zorv::shell
