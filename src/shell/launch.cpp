/*
 * Finds the program's own switches; outside test builds the arguments are ignored.
 */
#include "shell/launch.hpp"

#include <algorithm>

namespace zorv::shell {

LaunchOptions read_launch_options([[maybe_unused]] const std::vector<std::string>& args) {
    LaunchOptions options;
#ifdef ZORV_TEST_BUILD
    // The size check keeps begin() + 1 valid for an empty list.
    options.automation =
        args.size() > 1 && std::find(args.begin() + 1, args.end(), "--automation") != args.end();
#endif
    return options;
}

}  // namespace zorv::shell
