/*
 * Finds CAD exports on disk and hands their text to the page. An export is a folder with a
 * quantities.csv and, optionally, a tables_raw.csv. It is reached either by searching the CAD
 * folder for the newest one or by taking a folder path left waiting in the shared state; both ways
 * end in export_reply, which reads through an already opened folder. The remaining commands report
 * or open the CAD folder and locate the folder of the Lisp tool.
 */
#include "app/cad_commands.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/checks.hpp"
#include "app/reply.hpp"
#include "cad_import/records_json.hpp"
#include "platform/files.hpp"
#include "platform/folders.hpp"
#include "platform/paths.hpp"
#include "text/utf8.hpp"

namespace zorv::app {
namespace {

namespace fs = std::filesystem;

// Required: a folder without it is no export, and its time decides which export is newest.
constexpr const char* quantities_name = "quantities.csv";
constexpr const char* tables_name = "tables_raw.csv";
constexpr const char* lisp_tool_name = "kx.lsp";

// Whole seconds since 1970 of the last change; 0 for a time before that.
std::uint64_t modified_seconds(const struct stat& info) {
    // The test comes before the cast because a negative time would wrap: -1 would become
    // 18446744073709551615 and count as the newest of all.
    return info.st_mtime < 0 ? 0 : static_cast<std::uint64_t>(info.st_mtime);
}

// One of an export's files as text, read through the export's folder (a
// link at the file's name is not followed); it must be UTF-8, as the CAD
// tool writes it.
[[nodiscard]] std::expected<std::string, std::string> read_export_file(
    const platform::FileDescriptor& folder, const char* name, std::uint64_t* modified = nullptr) {
    auto file = platform::open_regular_file_at(folder.get(), name);
    if (!file) return std::unexpected(std::move(file.error()));
    struct stat info {};
    // Taken from the opened descriptor, so the time belongs to the very file being read. If it
    // cannot be had, 0 stands in and the reading goes on.
    if (modified != nullptr)
        *modified = fstat(file->get(), &info) == 0 ? modified_seconds(info) : 0;
    auto text = platform::read_all(*file);
    if (text && !text::is_valid_utf8(*text))
        return std::unexpected(std::string("stream did not contain valid UTF-8"));
    return text;
}

// The export in an open folder, `folder_text` being its path as found or
// handed over; the time is that of its quantities.csv.
[[nodiscard]] Reply export_reply(const std::string& folder_text,
                                 const platform::FileDescriptor& folder) {
    std::uint64_t modified = 0;
    auto quantities = read_export_file(folder, quantities_name, &modified);
    if (!quantities) return std::unexpected("تعذّر قراءة quantities.csv: " + quantities.error());
    // Any failure here, be it a missing file or text that is not UTF-8, just leaves the tables out
    // of the answer; only quantities.csv can fail the command.
    auto tables = read_export_file(folder, tables_name);

    fs::path name(folder_text);
    // A path ending in a slash has no filename part: "/a/b/" is cut to "/a/b", which then gives
    // the name "b".
    if (!name.has_filename()) name = name.parent_path();
    std::optional<std::string> tables_text;
    if (tables) tables_text = std::move(*tables);
    return cad_import::write_cad_export(cad_import::CadExport{folder_text, name.filename().string(),
                                                              modified, std::move(*quantities),
                                                              std::move(tables_text)});
}

// The names in a folder that can reach the page, in byte order.
std::vector<std::string> utf8_entry_names(const platform::FileDescriptor& folder) {
    std::vector<std::string> names;
    // closedir also closes the descriptor the listing was made from, so a duplicate is used and
    // the caller's `folder` stays open. The two share one read position, so listing moves that of
    // `folder` too.
    const int listing_fd = dup(folder.get());
    if (listing_fd < 0) return names;
    DIR* listing = fdopendir(listing_fd);
    if (listing == nullptr) {
        // fdopendir takes over the descriptor only when it succeeds; on failure it must be closed
        // here.
        close(listing_fd);
        return names;
    }
    while (const dirent* entry = readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != ".." && text::is_valid_utf8(name)) names.emplace_back(name);
    }
    closedir(listing);
    // readdir promises no order. latest_cad_export relies on this sorting to settle ties the same
    // way on each call.
    std::sort(names.begin(), names.end());
    return names;
}

[[nodiscard]] Reply latest_cad_export(AppState& state) {
    ZORV_TRY(user, current_user(state));
    ZORV_TRY(cad, platform::cad_dir());
    auto folder = platform::open_folder(*cad);
    // A CAD folder that cannot be opened counts as having no export, so the answer is null rather
    // than an error.
    if (!folder) return null_reply();

    // The newest quantities.csv; of equal times the first name wins.
    std::optional<std::string> newest;
    std::uint64_t newest_time = 0;
    for (const std::string& name : utf8_entry_names(*folder)) {
        struct stat info {};
        // Also passes over plain files and folders without a quantities.csv, since the lookup
        // fails for them.
        if (fstatat(folder->get(), (name + "/" + quantities_name).c_str(), &info, 0) != 0) continue;
        const std::uint64_t time = modified_seconds(info);
        // The strict comparison keeps the earlier name on a tie: for times 100, 200, 200 the
        // second entry is taken. `!newest` lets a first entry with time 0 count as well.
        if (!newest || time > newest_time) {
            newest = name;
            newest_time = time;
        }
    }
    if (!newest) return null_reply();

    const std::string folder_text = (*cad / *newest).string();
    auto export_folder = platform::open_folder(folder_text);
    if (!export_folder)
        return std::unexpected("تعذّر قراءة quantities.csv: " + export_folder.error());
    return export_reply(folder_text, *export_folder);
}

// The waiting path is swapped for an empty slot in one step, so it is handed out once, and it is
// gone even if a check below refuses it. The user check comes first, so a call without a login
// leaves the path waiting.
[[nodiscard]] Reply take_cad_send(AppState& state) {
    ZORV_TRY(user, current_user(state));
    ZORV_TRY(pending, state.pending_cad_send.with(
                          [](auto& slot) { return std::exchange(slot, std::nullopt); }));
    if (!*pending) return null_reply();
    const std::string folder_text = std::move(**pending);

    ZORV_TRY(cad, platform::cad_dir());
    const std::string outside =
        "التصدير مش في " + cad->string() + " — استخدم «جلب آخر تصدير من الأوتوكاد»";
    if (!text::is_valid_utf8(folder_text)) return std::unexpected(outside);
    // The folder is opened once and checked where it really is, so a link
    // swapped in after the check cannot lead the reading elsewhere.
    auto folder = platform::open_folder(folder_text);
    if (!folder) return std::unexpected(outside);
    auto real_folder = platform::opened_folder_path(*folder);
    std::error_code error;
    // Links in the CAD folder's own path are resolved too; otherwise an export inside it could
    // compare as lying outside. If resolving fails, the export is refused.
    const fs::path real_cad = fs::canonical(*cad, error);
    // The CAD folder itself is no export.
    if (!real_folder || error || *real_folder == real_cad ||
        !platform::lies_within(*real_folder, real_cad))
        return std::unexpected(outside);
    return export_reply(folder_text, *folder);
}

[[nodiscard]] Reply cad_dir() {
    ZORV_TRY(cad, platform::cad_dir());
    return reply_text(cad->string());
}

// Creates the folder when needed, unlike cad_dir, which only reports the path.
[[nodiscard]] Reply open_cad_dir(Host& host) {
    ZORV_TRY(cad, platform::cad_dir());
    std::error_code error;
    fs::create_directories(*cad, error);
    if (error) return std::unexpected("تعذّر إنشاء " + cad->string() + ": " + error.message());
    ZORV_TRY(opened, host.open_path(*cad));
    return null_reply();
}

// Answers an empty optional both when the resource folder is unknown and when the tool is not in
// it.
[[nodiscard]] Reply lisp_tool_dir() {
    auto folder = platform::resource_dir();
    return reply_optional_text(folder ? find_lisp_tool(*folder) : std::nullopt);
}

}  // namespace

// Returns the folder that holds the tool, not the tool's own path. With the error code passed in,
// a failed lookup reads as "not there" instead of throwing.
std::optional<std::string> find_lisp_tool(const fs::path& resource_dir) {
    std::error_code error;
    if (!fs::is_regular_file(resource_dir / lisp_tool_name, error)) return std::nullopt;
    return resource_dir.string();
}

// `state` and `host` are captured by reference and must remain valid as long as the commands can
// be called.
void register_cad_commands(Dispatcher& dispatcher, AppState& state) {
    Host& host = dispatcher.host();
    dispatcher.add("latest_cad_export", [&state](const Args&) { return latest_cad_export(state); });
    dispatcher.add("take_cad_send", [&state](const Args&) { return take_cad_send(state); });
    dispatcher.add("cad_dir", [](const Args&) { return cad_dir(); });
    dispatcher.add("open_cad_dir", [&host](const Args&) { return open_cad_dir(host); });
    dispatcher.add("lisp_tool_dir", [](const Args&) { return lisp_tool_dir(); });
}

}  // namespace zorv::app
