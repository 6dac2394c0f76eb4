#pragma once
#include <filesystem>
#include <string_view>

namespace zorv::updater {

// Whether the installer updates a per-user installation or one for all users.
enum class InstallScope { per_user, all_users };

// The Windows rule, for that system's backend: true when `local_app_data`
// is a leading part of `executable`, component by component (split at "\"
// and "/", empty and "." components dropped, ".." kept as written); a drive
// letter matches in either case, everything else exactly. Nothing is made
// canonical. An empty folder leads every path.
bool runs_per_user(std::string_view executable, std::string_view local_app_data);

// This system's rule: per-user when the program's file lies, component by
// component, under the user's ~/.local, both made canonical first (a
// ~/.local reached through a link is still the user's). A path that cannot
// be resolved gives all users.
InstallScope installation_scope(const std::filesystem::path& executable,
                                const std::filesystem::path& local_folder);

// installation_scope of the running program and this user's ~/.local.
InstallScope this_installation_scope();

}  // namespace zorv::updater
