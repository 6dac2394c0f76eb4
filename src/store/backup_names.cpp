/*
 * Builds and judges the file names that backups go by. Bases made from a stamp or day become free
 * paths through first_free, and the same conventions are read back to tell a backup's kind, a
 * leftover temporary file or an acceptable name from the page. Making and recognising must stay in
 * step: a changed prefix or ending on one side makes the other misjudge files already in the
 * folder.
 */
#include "store/backup_names.hpp"

#include <system_error>

#include "json/number_form.hpp"
#include "text/utf8.hpp"

namespace zorv::store {
namespace {

// Looks at the entry itself, not at what a link leads to, so a dangling link also counts as taken.
bool is_taken(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// The first of `first`, then make(2), make(3), ... that has no entry.
template <class Make>
std::filesystem::path first_free(std::filesystem::path first, Make make) {
    std::filesystem::path candidate = std::move(first);
    // Numbering starts at 2 because the unnumbered name stands for the first. The answer holds
    // only for the moment of the check, since no file is created here.
    for (std::int64_t n = 2; is_taken(candidate); ++n) {
        std::string number;
        json::append_signed(number, n);
        candidate = make(number);
    }
    return candidate;
}

}  // namespace

std::string manual_backup_base(std::string_view stamp) {
    return std::string(backup_name_prefix) + std::string(stamp);
}

std::string auto_backup_base(std::string_view day) {
    return std::string(backup_name_prefix) + "auto_" + std::string(day);
}

std::string before_restore_backup_base(std::string_view stamp) {
    return std::string(backup_name_prefix) + "before-restore_" + std::string(stamp);
}

std::expected<void, std::string> check_stamp(std::string_view stamp) {
    // The length is tested in bytes, and an empty stamp has to be refused here because the loop
    // below would pass it.
    bool valid = !stamp.empty() && stamp.size() <= 20;
    for (const char c : stamp)
        valid = valid && ((c >= '0' && c <= '9') || c == '-' || c == '_');
    if (!valid) return std::unexpected(std::string("وقت غير صحيح"));
    return {};
}

std::filesystem::path unique_backup_path(const std::filesystem::path& folder,
                                         std::string_view base) {
    const std::string name(base);
    return first_free(folder / (name + ".db"),
                      [&](const std::string& n) { return folder / (name + "_" + n + ".db"); });
}

std::filesystem::path temporary_path_beside(const std::filesystem::path& target) {
    // For x.db this gives .x.db.tmp, then .x.db.tmp2. Neither passes has_db_ending, so listing and
    // pruning pass over a half-written backup.
    const std::string name = "." + target.filename().native() + ".tmp";
    const auto folder = target.parent_path();
    return first_free(folder / name, [&](const std::string& n) { return folder / (name + n); });
}

bool is_temporary_backup_name(std::string_view file_name) {
    // Trailing digits are cut first: .x.db.tmp2 becomes .x.db.tmp. A name that is empty or all
    // digits has nothing left to test.
    const auto last_non_digit = file_name.find_last_not_of("0123456789");
    if (last_non_digit == std::string_view::npos) return false;
    const auto rest = file_name.substr(0, last_non_digit + 1);
    // More than 5 bytes means at least one character between the leading "." and ".tmp".
    return rest.size() > 5 && rest.starts_with('.') && rest.ends_with(".tmp");
}

std::filesystem::path side_file_path(const std::filesystem::path& database,
                                     std::string_view suffix) {
    // Joined as text, because the path operator "/" would put a separator before the suffix.
    return std::filesystem::path(database.native() + std::string(suffix));
}

std::expected<void, std::string> check_backup_file_name(std::string_view name) {
    const bool valid =
        name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos &&
        name.find("..") == std::string_view::npos && has_db_ending(name);
    if (!valid) return std::unexpected(std::string("اسم ملف غير صحيح"));
    return {};
}

std::filesystem::path backup_file_path(const std::filesystem::path& folder, std::string_view name) {
    // An absolute name would replace the folder in this join, so check_backup_file_name must have
    // accepted the name beforehand.
    return folder / std::string(name);
}

bool has_db_ending(std::string_view name) {
    // The length test comes first, as size() - 3 would wrap on a shorter name and make substr
    // throw.
    return name.size() >= 3 && text::ascii_iequals(name.substr(name.size() - 3), ".db");
}

BackupKind backup_kind(std::string_view file_name) {
    // The prefix is optional: auto_x.db counts as automatic just like ZORV_auto_x.db, and so comes
    // within reach of pruning.
    if (file_name.starts_with(backup_name_prefix))
        file_name.remove_prefix(backup_name_prefix.size());
    if (file_name.starts_with("auto_")) return BackupKind::automatic;
    if (file_name.starts_with("before-restore_")) return BackupKind::before_restore;
    return BackupKind::manual;
}

std::string_view backup_kind_text(BackupKind kind) {
    switch (kind) {
        case BackupKind::automatic:
            return "auto";
        case BackupKind::before_restore:
            return "before_restore";
        case BackupKind::manual:
            break;
    }
    return "manual";
}

bool is_auto_backup_name(std::string_view file_name) {
    return backup_kind(file_name) == BackupKind::automatic;
}

}  // namespace zorv::store
