/*
 * Starts the installer as a separate process with posix_spawn. The spawn attributes and file
 * actions are prepared first, then the plan's strings are turned into the pointer arrays that exec
 * takes, and the child's process id is returned. A failure in either stage becomes one text with
 * the system's reason.
 */
#include "updater/installer_launch.hpp"

#include <signal.h>
#include <spawn.h>

#include <cstring>

extern char** environ;

namespace zorv::updater {
namespace {

// A NULL-terminated array of pointers into `texts`, as exec wants it.
std::vector<char*> c_strings(const std::vector<std::string>& texts) {
    // The pointers borrow from `texts`, which must stay alive and unchanged while they are used.
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (const auto& text : texts)
        pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// posix_spawn's attribute and file-action objects, destroyed on every path.
struct SpawnSetup {
    posix_spawnattr_t attributes{};
    posix_spawn_file_actions_t actions{};
    SpawnSetup() {
        posix_spawnattr_init(&attributes);
        posix_spawn_file_actions_init(&actions);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    // A copy would make two destructors destroy the same objects.
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

std::string installer_launch_error(std::string_view system_text) {
    return "تعذّر تشغيل المثبّت: " + std::string(system_text);
}

std::vector<std::string> current_environment() {
    std::vector<std::string> entries;
    // `environ` itself can be null, for instance after clearenv, which gives an empty list.
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry)
        entries.emplace_back(*entry);
    return entries;
}

std::expected<pid_t, std::string> start_installer(const LaunchPlan& plan) {
    SpawnSetup setup;
    sigset_t no_signals;
    sigemptyset(&no_signals);
    // These calls return the error number instead of setting errno, so `error` carries the first
    // failure past the remaining steps. A signal mask survives exec; without an empty one the
    // installer would inherit the signals blocked in this thread.
    int error = posix_spawnattr_setsigmask(&setup.attributes, &no_signals);
    // The mask set above takes effect only with POSIX_SPAWN_SETSIGMASK. POSIX_SPAWN_SETSID
    // detaches the child from our session and its terminal.
    if (error == 0)
        error = posix_spawnattr_setflags(
            &setup.attributes, static_cast<short>(POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK));
    // The installer outlives us; it must not hold our database, sockets or
    // the web view's pipes open.
    if (error == 0) error = posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3);
    if (error != 0) return std::unexpected(installer_launch_error(std::strerror(error)));

    const auto argv = c_strings(plan.argv);
    const auto envp = c_strings(plan.environment);
    pid_t pid = 0;
    // argv[0] serves as both the path to run and the program's first argument, so the plan must
    // not have an empty argv.
    error = posix_spawn(&pid, argv[0], &setup.actions, &setup.attributes, argv.data(), envp.data());
    if (error != 0) return std::unexpected(installer_launch_error(std::strerror(error)));
    return pid;
}

}  // namespace zorv::updater
