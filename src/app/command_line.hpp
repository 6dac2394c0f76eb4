#pragma once
#include <optional>
#include <string>
#include <vector>

namespace zorv::app {

// The first argument after the program's own path that ends in ".zvproj"
// (ASCII letters in any case) and names an existing file, as written.
std::optional<std::string> find_project_file_arg(const std::vector<std::string>& args);

// The argument after the first "--cad-send", without the double quotes at
// its ends; none when the switch is last or nothing is left.
std::optional<std::string> find_cad_send_arg(const std::vector<std::string>& args);

}  // namespace zorv::app
