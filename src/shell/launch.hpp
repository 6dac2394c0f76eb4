#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace zorv::shell {

struct LaunchOptions {
    // Driven by WebKitWebDriver; test builds only.
    bool automation = false;
};

// The program's own switches on its command line (the program's path first).
LaunchOptions read_launch_options(const std::vector<std::string>& args);

// A later launch's arguments with each relative path made absolute against
// the folder it was started in, which is not the running program's. Switches
// ("-...") and quoted texts stay as they are.
std::vector<std::string> resolve_against(std::vector<std::string> args,
                                         const std::filesystem::path& folder);

}  // namespace zorv::shell
