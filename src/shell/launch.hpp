#pragma once
#include <string>
#include <vector>

namespace zorv::shell {

struct LaunchOptions {
    // Driven by WebKitWebDriver; test builds only.
    bool automation = false;
};

// The program's own switches on its command line (the program's path first).
LaunchOptions read_launch_options(const std::vector<std::string>& args);

}  // namespace zorv::shell
