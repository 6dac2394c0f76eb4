#pragma once
#include <array>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace zorv::store {

// Every backup name the program makes starts with this.
inline constexpr std::string_view backup_name_prefix = "ZORV_";

// The bases of the three kinds of backup; the name is the base and ".db".
std::string manual_backup_base(std::string_view stamp);          // ZORV_<stamp>
std::string auto_backup_base(std::string_view day);              // ZORV_auto_<day>
std::string before_restore_backup_base(std::string_view stamp);  // ZORV_before-restore_<stamp>

// A stamp ("2024-05-01_0930") or day ("2024-05-01") from the page is
// accepted when it is 1 to 20 bytes of ASCII digits, "-" and "_"; else the
// error "وقت غير صحيح". Nothing else can enter a file name through one.
[[nodiscard]] std::expected<void, std::string> check_stamp(std::string_view stamp);

// base.db in the folder, or the first of base_2.db, base_3.db, ... that has
// no entry (a file, a folder or a link alike). Nothing is reserved.
std::filesystem::path unique_backup_path(const std::filesystem::path& folder,
                                         std::string_view base);

// A name for a file that is written and then moved over `target`: hidden,
// beside it, not ending in ".db", and with no entry yet.
std::filesystem::path temporary_path_beside(const std::filesystem::path& target);

// Whether a name is one that temporary_path_beside makes: "." then the
// target's name then ".tmp", perhaps with a number after it.
bool is_temporary_backup_name(std::string_view file_name);

// The files SQLite may keep beside a database: its name with one of these added.
inline constexpr std::array<std::string_view, 3> sqlite_side_file_suffixes = {"-wal", "-shm",
                                                                              "-journal"};

// The database's name with `suffix` added ("x.db" and "-wal": "x.db-wal").
std::filesystem::path side_file_path(const std::filesystem::path& database,
                                     std::string_view suffix);

// The name of a backup of the folder that the page names: a bare file name
// ending in ".db" (in any letter case), with no slash, backslash, colon,
// "..", or NUL byte; else the error "اسم ملف غير صحيح".
[[nodiscard]] std::expected<void, std::string> check_backup_file_name(std::string_view name);

// The folder joined with a name that passed check_backup_file_name.
std::filesystem::path backup_file_path(const std::filesystem::path& folder, std::string_view name);

// Whether a name ends in ".db", ASCII letters in any case.
bool has_db_ending(std::string_view name);

enum class BackupKind { manual, automatic, before_restore };

// One leading ZORV_ dropped, "auto_" is automatic, "before-restore_" a
// safety copy, anything else manual (byte for byte, case-sensitive).
BackupKind backup_kind(std::string_view file_name);

// "manual", "auto", "before_restore".
std::string_view backup_kind_text(BackupKind kind);

// The names pruning looks at: those of kind automatic.
bool is_auto_backup_name(std::string_view file_name);

}  // namespace zorv::store
