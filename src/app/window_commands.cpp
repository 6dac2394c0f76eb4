#include "app/window_commands.hpp"

#include <memory>
#include <optional>
#include <string>

#include "app/reply.hpp"
#include "app/save_dialog.hpp"

namespace zorv::app {
namespace {

// print_pdf may write only to the file the user has just chosen in
// pick_pdf_path, and only once: a page cannot name any other path for the
// program to overwrite.
constexpr const char* unchosen_pdf_path_text =
    "لم يُختر هذا الملف في نافذة حفظ PDF — اختر الملف من جديد";

// A host would hand the system only the part of the path before a NUL byte,
// which names another file or folder.
constexpr const char* nul_in_path_text = "مسار غير صحيح";

}  // namespace

void register_window_commands(Dispatcher& dispatcher, AppState&) {
    Host& host = dispatcher.host();
    // The path that pick_pdf_path last answered and print_pdf has not used.
    auto chosen_pdf = std::make_shared<std::optional<std::string>>();

    dispatcher.add("open_path", [&host](const Args& args) -> Reply {
        auto path = args.text("path");
        if (!path) return std::unexpected(path.error());
        if (path->find('\0') != std::string::npos)
            return std::unexpected(std::string(nul_in_path_text));
        if (auto opened = host.open_path(*path); !opened) return std::unexpected(opened.error());
        return null_reply();
    });

    dispatcher.add("pick_pdf_path", [&host, chosen_pdf](const Args& args) -> Reply {
        auto name = args.text("name");
        if (!name) return std::unexpected(name.error());
        chosen_pdf->reset();
        const auto path = host.file_dialog(
            project_save_dialog("تصدير تقرير الحصر إلى PDF", "ملف PDF (*.pdf)", "pdf", *name));
        if (!path) return null_reply();
        *chosen_pdf = path->string();
        return reply_text(**chosen_pdf);
    });

    dispatcher.add_async(
        "print_pdf", [&host, chosen_pdf](const Args& args, Dispatcher::Respond respond) {
            auto path = args.text("path");
            if (!path) return respond(std::unexpected(path.error()));
            if (*chosen_pdf != *path) return respond(std::unexpected(unchosen_pdf_path_text));
            chosen_pdf->reset();
            host.print_to_pdf(
                *path, [respond = std::move(respond)](std::expected<void, std::string> printed) {
                    respond(printed ? null_reply()
                                    : Reply(std::unexpected(std::move(printed.error()))));
                });
        });
}

}  // namespace zorv::app
