/*
 * Checks the arguments and environment planned for starting an installer on Linux and Windows. The
 * plan functions take the program, the scope and an environment and return a plan to compare, so
 * the test starts no installer.
 */
#include "updater/launch_plan.hpp"

#include <gtest/gtest.h>

namespace zorv::updater {
namespace {

using Strings = std::vector<std::string>;

TEST(LaunchPlan, BothSystems) {
    const Strings env = {"HOME=/home/a", "LANG=C.UTF-8"};
    // Expected only for a Windows installation for one user. RunAsInvoker makes Windows start the
    // program without asking for elevation.
    const Strings with_compat = {"HOME=/home/a", "LANG=C.UTF-8", "__COMPAT_LAYER=RunAsInvoker"};
    const Strings switches = {"/P", "/UPDATE", "/R"};
    // Order counts, as plans are compared item by item: the program, the fixed switches, then the
    // scope.
    const auto argv = [&](std::string program, const char* scope) {
        Strings all = {std::move(program)};
        all.insert(all.end(), switches.begin(), switches.end());
        all.emplace_back(scope);
        return all;
    };
    const std::string run = "/run/user/1000/zorv/ZORV_update_1.0.0.run";
    const std::string exe = "C:/Temp/ZORV_update_1.0.0.exe";
    struct Case {
        std::string name;
        LaunchPlan plan, expected;
    };
    // In the last case the variable arrives in lower case and mid-list: the old entry must go
    // whatever its letter case, and the new one stands at the end.
    const Case cases[] = {
        {"linux per user",
         linux_launch_plan(run, InstallScope::per_user, env),
         {argv(run, "/CurrentUser"), env}},
        {"linux all users",
         linux_launch_plan(run, InstallScope::all_users, env),
         {argv(run, "/AllUsers"), env}},
        {"windows per user",
         windows_launch_plan(exe, InstallScope::per_user, env),
         {argv(exe, "/CurrentUser"), with_compat}},
        {"windows all users",
         windows_launch_plan(exe, InstallScope::all_users, env),
         {argv(exe, "/AllUsers"), env}},
        {"windows replaces its own variable",
         windows_launch_plan(exe, InstallScope::per_user,
                             {"HOME=/home/a", "__compat_layer=x", "LANG=C.UTF-8"}),
         {argv(exe, "/CurrentUser"), with_compat}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.plan, c.expected) << c.name;
}

}  // namespace
}  // namespace zorv::updater
