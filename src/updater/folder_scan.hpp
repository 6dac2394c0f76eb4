#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "signing/file_digest.hpp"
#include "signing/signed_file.hpp"
#include "updater/manifest.hpp"

namespace zorv::updater {

// An update that passed every test: its manifest and its installer's path.
struct UpdateCandidate {
    UpdateManifest manifest;
    std::filesystem::path installer;
};

struct FolderScan {
    std::vector<std::string> rejected;  // "<file name>: <reason>", in name order
    std::optional<UpdateCandidate> best;
};

// Update files are small; anything larger is refused unread.
inline constexpr std::size_t max_update_file_size = std::size_t{1} << 20;

// Whether a name ends in the extension "zvupdate" (ASCII letters in any
// case), taken after the last dot unless that dot starts the name.
bool is_update_file_name(std::string_view name);

// Whether an installer's digest is the one the manifest names: the same
// length, and the digits equal with ASCII letters in any case.
bool installer_matches(const signing::FileDigest& digest, const UpdateManifest& manifest);

// The reasons an installer is refused, with the manifest's `setup` name.
std::string missing_installer_text(std::string_view setup);
std::string mismatched_installer_text(std::string_view setup);

// Examines every update file in `folder`, in the order of their names, and
// keeps the newest valid update newer than `current_version` whose installer
// matches. Nothing fails: a folder that cannot be listed gives nothing, a
// refused update file one line of `rejected`; a file not newer is passed
// over before its installer is looked at.
FolderScan scan_update_folder(const std::filesystem::path& folder, std::string_view current_version,
                              const signing::PublicKey& key);

}  // namespace zorv::updater
