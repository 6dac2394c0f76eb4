#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "updater/install_scope.hpp"

namespace zorv::updater {

// How the installer is started: its arguments (the program's full path
// first) and its whole environment ("NAME=value" entries).
struct LaunchPlan {
    std::vector<std::string> argv;
    std::vector<std::string> environment;
    bool operator==(const LaunchPlan&) const = default;
};

// The silent-update switches, then /CurrentUser or /AllUsers; the program's
// own environment unchanged.
LaunchPlan linux_launch_plan(const std::filesystem::path& installer, InstallScope scope,
                             std::vector<std::string> environment);

// The same switches; a per-user installation also gets
// __COMPAT_LAYER=RunAsInvoker, so Windows does not ask to raise the
// installer's rights.
LaunchPlan windows_launch_plan(const std::filesystem::path& installer, InstallScope scope,
                               std::vector<std::string> environment);

}  // namespace zorv::updater
