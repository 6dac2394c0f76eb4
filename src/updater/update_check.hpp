#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/writer.hpp"
#include "updater/folder_scan.hpp"
#include "updater/manifest.hpp"

namespace zorv::updater {

// What check_update answers.
struct UpdateCheck {
    std::string current;                  // the running version
    std::string dir;                      // the update folder, as text
    std::optional<UpdateManifest> found;  // the newest valid newer update
    std::vector<std::string> rejected;    // "<file name>: <reason>"
};

struct UpdateCheckOutcome {
    UpdateCheck check;
    std::optional<UpdateCandidate> candidate;  // what install_update installs
};

// One whole check of the update folder against the running version, with the
// built-in update key. It never fails and keeps nothing between calls.
UpdateCheckOutcome build_update_check(std::string_view current_version);

// {"current", "dir", "found": manifest or null, "rejected": [...]}
void write_update_check(json::Writer& writer, const UpdateCheck& check);

}  // namespace zorv::updater
