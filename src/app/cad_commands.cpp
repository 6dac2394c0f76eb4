#include "app/cad_commands.hpp"

#include <sys/stat.h>

#include <filesystem>

#include "app/checks.hpp"
#include "app/reply.hpp"
#include "platform/files.hpp"
#include "platform/folders.hpp"
#include "platform/paths.hpp"
#include "text/utf8.hpp"

namespace zorv::app {
namespace {

namespace fs = std::filesystem;

// A CSV export's text; it must be UTF-8, as the CAD tool writes it.
std::expected<std::string, std::string> read_text_file(const fs::path& path) {
    auto text = platform::read_file(path);
    if (text && !text::is_valid_utf8(*text))
        return std::unexpected(std::string("stream did not contain valid UTF-8"));
    return text;
}

// Whole seconds since 1970 of the file's last change; 0 when unknown.
std::int64_t modified_seconds(const fs::path& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || info.st_mtime < 0) return 0;
    return static_cast<std::int64_t>(info.st_mtime);
}

Reply take_cad_send(AppState& state) {
    ZORV_TRY(user, current_user(state));
    ZORV_TRY(pending,
             state.pending_cad_send.with([](auto& slot) { return std::exchange(slot, std::nullopt); }));
    if (!*pending) return null_reply();
    const std::string folder = std::move(**pending);

    ZORV_TRY(zorv, platform::zorv_dir());
    const fs::path cad_dir = *zorv / "CAD";
    std::error_code error;
    const fs::path canonical_folder = fs::canonical(folder, error);
    const bool resolved = !error;
    const fs::path canonical_cad = fs::canonical(cad_dir, error);
    if (!resolved || error || !platform::lies_within(canonical_folder, canonical_cad))
        return std::unexpected("التصدير مش في " + cad_dir.string() +
                               " — استخدم «جلب آخر تصدير من الأوتوكاد»");

    const fs::path quantities_path = fs::path(folder) / "quantities.csv";
    const std::int64_t modified = modified_seconds(quantities_path);
    auto quantities = read_text_file(quantities_path);
    if (!quantities) return std::unexpected("تعذّر قراءة quantities.csv: " + quantities.error());
    auto tables = read_text_file(fs::path(folder) / "tables_raw.csv");

    fs::path name = fs::path(folder);
    if (!name.has_filename()) name = name.parent_path();
    return reply_json([&](json::Writer& w) {
        w.begin_object();
        w.key("folder");
        w.string(folder);
        w.key("project");
        w.string(name.filename().string());
        w.key("modified");
        w.integer(modified);
        w.key("quantities");
        w.string(*quantities);
        w.key("tables");
        if (tables)
            w.string(*tables);
        else
            w.null();
        w.end_object();
    });
}

}  // namespace

void register_cad_commands(Dispatcher& dispatcher, AppState& state) {
    dispatcher.add("take_cad_send", [&state](const Args&) { return take_cad_send(state); });
}

}  // namespace zorv::app
