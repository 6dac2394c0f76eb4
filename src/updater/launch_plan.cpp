/*
 * Builds the installer's command line and environment as plain data, without starting anything.
 * Both systems share the same arguments; only the Windows plan for a per-user installation edits
 * the environment it is given.
 */
#include "updater/launch_plan.hpp"

#include <algorithm>

#include "text/utf8.hpp"

namespace zorv::updater {
namespace {

std::vector<std::string> installer_arguments(const std::filesystem::path& installer,
                                             InstallScope scope) {
    return {installer.string(), "/P", "/UPDATE", "/R",
            scope == InstallScope::per_user ? "/CurrentUser" : "/AllUsers"};
}

}  // namespace

LaunchPlan linux_launch_plan(const std::filesystem::path& installer, InstallScope scope,
                             std::vector<std::string> environment) {
    return {installer_arguments(installer, scope), std::move(environment)};
}

LaunchPlan windows_launch_plan(const std::filesystem::path& installer, InstallScope scope,
                               std::vector<std::string> environment) {
    if (scope == InstallScope::per_user) {
        // Windows names variables without regard to case; one entry remains.
        constexpr std::string_view name = "__COMPAT_LAYER=";
        // The name includes its "=", so "__compat_layer=X" is removed while "__COMPAT_LAYER2=X"
        // stays. The length test keeps a shorter entry from being compared.
        std::erase_if(environment, [&](const std::string& entry) {
            return entry.size() >= name.size() &&
                   text::ascii_iequals(std::string_view(entry).substr(0, name.size()), name);
        });
        // Added after the erasure, which would otherwise remove this entry as well.
        environment.emplace_back("__COMPAT_LAYER=RunAsInvoker");
    }
    return {installer_arguments(installer, scope), std::move(environment)};
}

}  // namespace zorv::updater
