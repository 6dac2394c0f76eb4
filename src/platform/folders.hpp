#pragma once
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

namespace zorv::platform {

// The application's identifier, which names its data folder.
inline constexpr const char* app_id = "app.zorv.desktop";

// Where the program keeps its files on this system. Nothing here creates a
// folder unless it says so. A folder that cannot be told (no HOME) is the
// error "unknown path".

// $XDG_DATA_HOME (else ~/.local/share) / app.zorv.desktop: the database.
[[nodiscard]] std::expected<std::filesystem::path, std::string> data_dir();

// The user's documents folder: XDG_DOCUMENTS_DIR of user-dirs.dirs, else
// ~/Documents.
[[nodiscard]] std::expected<std::filesystem::path, std::string> documents_dir();

// ~/ZORV, the counterpart of the system drive's ZORV folder: its CAD and
// Updates folders are where the CAD tool and the update files meet us.
[[nodiscard]] std::expected<std::filesystem::path, std::string> zorv_dir();

// ~/ZORV/CAD: the CAD tool writes each export into a folder of its own here.
// Not created.
[[nodiscard]] std::expected<std::filesystem::path, std::string> cad_dir();

// The CAD folder on Windows: the SystemDrive variable's text as it stands
// (empty kept), or "C:" when it is unset or not valid Unicode, then
// "\ZORV\CAD".
std::string windows_cad_dir(const std::optional<std::string>& system_drive);

// ~/.local, where a per-user installation of the program lives.
[[nodiscard]] std::expected<std::filesystem::path, std::string> local_app_data();

// A folder only this user can use, for copies that another program runs:
// $XDG_RUNTIME_DIR/zorv, else <temporary folder>/zorv-<uid>. Created 0700 when
// missing; refused when it exists but belongs to someone else, is a link or
// is open to others.
[[nodiscard]] std::expected<std::filesystem::path, std::string> private_temp_dir();

// The running program's own file, and the folder of resources installed
// beside it (the CAD tool's lisp folder).
[[nodiscard]] std::expected<std::filesystem::path, std::string> executable_path();
[[nodiscard]] std::expected<std::filesystem::path, std::string> resource_dir();

}  // namespace zorv::platform
