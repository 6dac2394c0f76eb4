#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zorv::app {

// The first argument after the program's own path that ends in ".zvproj"
// (ASCII letters in any case), names an existing file (a link by what it
// points to; not a folder) and is valid UTF-8, so that it can reach the page,
// as written.
std::optional<std::string> find_project_file_arg(const std::vector<std::string>& args);

// The argument after the first "--cad-send", without the double quotes at
// its ends; none when the switch is last or nothing is left.
std::optional<std::string> find_cad_send_arg(const std::vector<std::string>& args);

// A command line as started in `folder`, with every argument that
// find_project_file_arg tests made absolute against that folder (against the
// running program's own folder when it is empty or relative itself), so a
// relative document name means what it meant where it was typed.
std::vector<std::string> with_absolute_documents(std::vector<std::string> args,
                                                 const std::filesystem::path& folder);

// `path` made absolute against `folder` (as above).
std::string absolute_against(const std::filesystem::path& folder, const std::string& path);

}  // namespace zorv::app
