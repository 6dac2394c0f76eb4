#pragma once
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "updater/folder_scan.hpp"

namespace zorv::updater {

inline constexpr std::string_view installer_changed_text =
    "ملف المثبّت تغيّر أثناء التجهيز — أعد المحاولة";

// ZORV_update_<version as the manifest writes it><suffix>.
std::string installer_copy_name(std::string_view version,
                                std::string_view suffix = installer_suffix);

// Copies the candidate's installer into `folder` (the user's private
// temporary folder) under installer_copy_name, and checks that the copy has
// the manifest's length and SHA-256. An earlier copy of that name is
// removed first and the new one created afresh (exclusively, without
// following a link, mode 0700), so a copy still running or planted there
// cannot stand in for it. A copy that fails half-way, or that does not
// match, is removed. The errors are the user's texts: "تعذّر تجهيز المثبّت:
// ..." when the copy cannot be made, the hash's own text when the copy
// cannot be read back, installer_changed_text when it does not match.
[[nodiscard]] std::expected<std::filesystem::path, std::string> prepare_installer_copy(
    const UpdateCandidate& candidate, const std::filesystem::path& folder);

}  // namespace zorv::updater
