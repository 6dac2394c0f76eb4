#pragma once
#include <sys/types.h>

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "updater/launch_plan.hpp"

namespace zorv::updater {

// "تعذّر تشغيل المثبّت: " and the system's text of a failed start.
std::string installer_launch_error(std::string_view system_text);

// This program's environment as "NAME=value" entries.
std::vector<std::string> current_environment();

// Starts the plan's program straight from its path (no shell, no search of
// PATH) in a session of its own, with an empty signal mask, this program's
// folder and standard streams, and no other descriptor of ours. Nothing
// waits for it. The error is installer_launch_error's text.
[[nodiscard]] std::expected<pid_t, std::string> start_installer(const LaunchPlan& plan);

}  // namespace zorv::updater
