/*
 * Works out the program's folders from environment variables, the user-dirs.dirs file and the
 * /proc link to the running program. Most functions build on home() or xdg_folder() and pass its
 * error on unchanged, so a missing HOME reads the same wherever it surfaces. Results are worked
 * out afresh on each call. private_temp_dir alone changes the disk: it makes its folder first and
 * then checks what stands there.
 */
#include "platform/folders.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string_view>

namespace zorv::platform {
namespace {

constexpr const char* unknown_path = "unknown path";

[[nodiscard]] std::expected<std::filesystem::path, std::string> home() {
    const char* value = std::getenv("HOME");
    // An empty HOME counts as unset; otherwise the joins below would give relative paths such as
    // "Documents", which depend on the current folder.
    if (value == nullptr || *value == '\0') return std::unexpected(std::string(unknown_path));
    return std::filesystem::path(value);
}

// An absolute folder from an XDG variable, else the fallback below HOME.
[[nodiscard]] std::expected<std::filesystem::path, std::string> xdg_folder(const char* variable,
                                                                           const char* fallback) {
    const char* value = std::getenv(variable);
    // An empty or relative value is passed over. HOME is asked only after that, so an absolute
    // variable works without it.
    if (value != nullptr && value[0] == '/') return std::filesystem::path(value);
    auto base = home();
    if (!base) return base;
    return *base / fallback;
}

// XDG_DOCUMENTS_DIR="$HOME/Documents" as user-dirs.dirs writes it.
std::optional<std::filesystem::path> documents_from_user_dirs(
    const std::filesystem::path& home_dir) {
    auto config = xdg_folder("XDG_CONFIG_HOME", ".config");
    if (!config) return std::nullopt;
    // A file that cannot be opened yields no lines, so the lookup ends in nullopt and the caller
    // uses its fallback.
    std::ifstream file(*config / "user-dirs.dirs");
    std::string line;
    constexpr std::string_view prefix = "XDG_DOCUMENTS_DIR=\"";
    while (std::getline(file, line)) {
        if (!line.starts_with(prefix) || !line.ends_with('"')) continue;
        std::string_view value(line);
        // Cuts off the prefix and the closing quote. A line that is the prefix alone passes both
        // tests above, as its one quote counts twice; the length then wraps round, substr stops at
        // the end, and the empty value matches neither form below.
        value = value.substr(prefix.size(), value.size() - prefix.size() - 1);
        // Skipping all six characters of "$HOME/" leaves a relative rest: "$HOME/Docs" under
        // /home/u gives /home/u/Docs. With its slash kept, the rest would be absolute and replace
        // home_dir in the join.
        if (value.starts_with("$HOME/")) return home_dir / std::string(value.substr(6));
        if (value.starts_with('/')) return std::filesystem::path(std::string(value));
    }
    return std::nullopt;
}

}  // namespace

std::expected<std::filesystem::path, std::string> data_dir() {
    auto base = xdg_folder("XDG_DATA_HOME", ".local/share");
    if (!base) return base;
    return *base / app_id;
}

std::expected<std::filesystem::path, std::string> documents_dir() {
    auto base = home();
    if (!base) return base;
    if (auto configured = documents_from_user_dirs(*base)) return *configured;
    return *base / "Documents";
}

std::expected<std::filesystem::path, std::string> zorv_dir() {
    auto base = home();
    if (!base) return base;
    return *base / "ZORV";
}

std::expected<std::filesystem::path, std::string> cad_dir() {
    auto base = zorv_dir();
    if (!base) return base;
    return *base / "CAD";
}

std::string windows_cad_dir(const std::optional<std::string>& system_drive) {
    return system_drive.value_or("C:") + "\\ZORV\\CAD";
}

std::expected<std::filesystem::path, std::string> local_app_data() {
    auto base = home();
    if (!base) return base;
    return *base / ".local";
}

std::expected<std::filesystem::path, std::string> private_temp_dir() {
    std::filesystem::path folder;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        folder = std::filesystem::path(runtime) / "zorv";
    } else {
        std::error_code error;
        const auto temp = std::filesystem::temp_directory_path(error);
        if (error) return std::unexpected(error.message());
        // The temporary folder is shared between users, so the uid keeps their names apart.
        folder = temp / ("zorv-" + std::to_string(getuid()));
    }
    // EEXIST is no failure: a folder left by an earlier run is taken up again, but must pass the
    // same checks as a new one.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return std::unexpected(std::string(std::strerror(errno)));
    struct stat info {};
    // lstat describes a link itself, not its destination, so a link to a folder fails S_ISDIR
    // below.
    if (lstat(folder.c_str(), &info) != 0)
        return std::unexpected(std::string(std::strerror(errno)));
    // The mask 077 covers the rights of group and others: 0700 leaves 0 and passes, while 0750
    // leaves 050 and is refused.
    if (!S_ISDIR(info.st_mode) || info.st_uid != getuid() || (info.st_mode & 077) != 0)
        return std::unexpected("المجلد المؤقت " + folder.string() + " ليس خاصاً بهذا المستخدم");
    return folder;
}

std::expected<std::filesystem::path, std::string> executable_path() {
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::unexpected(error.message());
    return path;
}

std::expected<std::filesystem::path, std::string> resource_dir() {
    auto exe = executable_path();
    if (!exe) return exe;
    // Only the path is built; whether the folder exists is not checked.
    return exe->parent_path() / "lisp";
}

}  // namespace zorv::platform
