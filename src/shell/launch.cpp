#include "shell/launch.hpp"

#include <algorithm>

namespace zorv::shell {

LaunchOptions read_launch_options([[maybe_unused]] const std::vector<std::string>& args) {
    LaunchOptions options;
#ifdef ZORV_TEST_BUILD
    options.automation =
        args.size() > 1 && std::find(args.begin() + 1, args.end(), "--automation") != args.end();
#endif
    return options;
}

std::vector<std::string> resolve_against(std::vector<std::string> args,
                                         const std::filesystem::path& folder) {
    for (std::size_t i = 1; i < args.size(); ++i) {
        auto& arg = args[i];
        if (arg.empty() || arg.starts_with('-') || arg.starts_with('"')) continue;
        if (std::filesystem::path(arg).is_relative()) arg = (folder / arg).string();
    }
    return args;
}

}  // namespace zorv::shell
