#include "shell/file_manager.hpp"

#include <glib.h>

#include <system_error>

#include "shell/gobject_ptr.hpp"
#include "shell/software_drawing.hpp"

namespace zorv::shell {

std::expected<void, std::string> open_in_file_manager(const std::filesystem::path& path) {
    std::error_code failure;
    const auto absolute = std::filesystem::absolute(path, failure);
    if (failure) return std::unexpected(failure.message());
    // A file: address, so that no path can pass for an option of xdg-open
    // or for a web address.
    GErrorPtr error;
    GCharPtr uri(g_filename_to_uri(absolute.c_str(), nullptr, GErrorOut(error)));
    if (!uri) return std::unexpected(std::string(error->message));
    // An argument vector, never a shell; without DO_NOT_REAP, GLib leaves no zombie behind.
    char program[] = "xdg-open";
    char* argv[] = {program, uri.get(), nullptr};
    char** environment = environment_for_other_programs();
    const bool started = g_spawn_async(nullptr, argv, environment, G_SPAWN_SEARCH_PATH, nullptr,
                                       nullptr, nullptr, GErrorOut(error));
    g_strfreev(environment);
    if (!started) return std::unexpected(std::string(error->message));
    return {};
}

}  // namespace zorv::shell
