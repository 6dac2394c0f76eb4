/*
 * Saves a stored project as a document, imports a document as a project, and hands out the
 * document path waiting in pending_open. Saving and opening read their arguments, check the edit
 * right, let the user choose a file and then work on the store in a separate step, so the lock
 * taken for the check is not held while a dialog is open. A cancelled dialog answers null, not an
 * error. The handlers hold references to the state and the host, which have to outlive them.
 */
#include "app/document_commands.hpp"

#include <utility>

#include "app/checks.hpp"
#include "app/reply.hpp"
#include "app/store_calls.hpp"
#include "store/backup.hpp"
#include "store/backup_paths.hpp"
#include "text/utf8.hpp"

namespace zorv::app {
namespace {

constexpr std::string_view document_extension = "zvproj";

bool left_out_of_names(char c) {
    // All ASCII, so no byte of a multi-byte character can match.
    constexpr std::string_view unfit = "\\/:*?\"<>|";
    // Where char is signed, bytes from 0x80 up are negative and would pass the test for control
    // characters, which would strip Arabic letters from names.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || unfit.find(c) != unfit.npos;
}

Host::FileDialog document_dialog(Host::DialogKind kind, std::string_view title,
                                 std::string suggested_name) {
    return {
        .kind = kind,
        .title = std::string(title),
        .filter = {.name = "مشروع ZORV (*.zvproj)",
                   .extensions = {std::string(document_extension)}},
        .suggested_name = std::move(suggested_name),
    };
}

[[nodiscard]] Reply save_project_file(AppState& state, Host& host, const Args& args) {
    ZORV_TRY(id, args.integer("id"));
    ZORV_TRY(name, args.text("name"));
    // Only a refusal matters here; it comes before the dialog, so a user without the edit right is
    // not asked for a file first.
    ZORV_TRY(editor, require_edit(state));
    const auto target = host.file_dialog(document_dialog(Host::DialogKind::save, "حفظ المشروع كملف",
                                                         suggested_document_name(*name)));
    if (!target) return null_reply();
    ZORV_TRY(written,
             with_store(state, [&](store::Store& s) -> std::expected<void, store::StoreError> {
                 // Moving the document over the program's own database would destroy it.
                 if (auto live = store::refuse_live_database(s, *target); !live) return live;
                 return s.export_project_file(*id, *target);
             }));
    return reply_text(store::path_display_text(*target));
}

[[nodiscard]] Reply open_project_file(AppState& state, Host& host, const Args& args) {
    ZORV_TRY(given, args.text_or_null("path"));
    ZORV_TRY(editor, require_edit(state));
    std::filesystem::path path;
    // A path in the call skips the dialog.
    if (*given) {
        path = std::move(**given);
    } else {
        auto chosen =
            host.file_dialog(document_dialog(Host::DialogKind::open, "فتح ملف مشروع", {}));
        if (!chosen) return null_reply();
        path = std::move(*chosen);
    }
    ZORV_TRY(id, with_store(state, [&](store::Store& s) { return s.import_project_file(path); }));
    return reply_integer(*id);
}

[[nodiscard]] Reply take_open_file(AppState& state) {
    // Without a usable login the path waits for the next one.
    if (!current_user(state)) return null_reply();
    // The slot is read and emptied under one lock, so two calls at the same time cannot both get
    // the path.
    ZORV_TRY(path,
             state.pending_open.with([](auto& slot) { return std::exchange(slot, std::nullopt); }));
    return reply_optional_text(*path);
}

}  // namespace

std::string suggested_document_name(std::string_view project_name) {
    std::string stem(text::trim(project_name));
    std::erase_if(stem, left_out_of_names);
    if (stem.empty()) stem = "مشروع";
    return stem + "." + std::string(document_extension);
}

void register_document_commands(Dispatcher& dispatcher, AppState& state) {
    Host& host = dispatcher.host();
    dispatcher.add("save_project_file", [&state, &host](const Args& args) {
        return save_project_file(state, host, args);
    });
    dispatcher.add("open_project_file", [&state, &host](const Args& args) {
        return open_project_file(state, host, args);
    });
    dispatcher.add("take_open_file", [&state](const Args&) { return take_open_file(state); });
}

}  // namespace zorv::app
