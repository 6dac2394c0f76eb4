#pragma once
#include <expected>
#include <string>
#include <vector>

#include "json/value.hpp"

namespace zorv::tools {

// What a second launch of the program hands over: its command line, the
// program's path first, and the folder it was started in.
struct SecondLaunch {
    std::vector<std::string> args;
    std::string folder;  // empty: the tool's own folder
};

// {"args": [TEXT, ...], "folder": TEXT}, the folder optional; a bare list of
// texts is the command line alone. The error says what is wrong.
[[nodiscard]] std::expected<SecondLaunch, std::string> read_second_launch(const json::Value& value);

}  // namespace zorv::tools
