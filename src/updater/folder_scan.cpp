/*
 * Finds the update to offer in a folder. The names are listed and sorted, then each update file is
 * read within limits, verified and parsed, compared with the running version, and its installer
 * hashed, stopping at the first test it fails. A refusal becomes one line of text and the scan
 * goes on, so a bad file does not hide a good one. The only state carried from file to file is the
 * FolderScan being filled.
 */
#include "updater/folder_scan.hpp"

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "platform/files.hpp"
#include "text/utf8.hpp"
#include "updater/version.hpp"

namespace zorv::updater {
namespace {

namespace fs = std::filesystem;

// What is kept of a directory entry: the name is copied because the next readdir call may
// overwrite the dirent it came from.
struct Entry {
    std::string name;
    bool is_folder = false;
};

// The folder's entries in name order, so that equal versions and the
// rejected list come out the same on every run; none when it cannot be listed.
std::vector<Entry> list_entries(const fs::path& folder) {
    std::vector<Entry> entries;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir) return entries;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        // A link to a folder, or a file system that reports no type, leaves is_folder false; such
        // an entry is then left to open_regular_file to judge.
        entries.push_back({std::string(name), entry->d_type == DT_DIR});
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

// The update file's text, or the reason it cannot be read. Only a regular
// file is read, opened without blocking, and no more than an update file
// can hold: a FIFO or a device would hold the check for ever.
[[nodiscard]] std::expected<std::string, std::string> read_update_text(const fs::path& folder,
                                                                       const Entry& entry) {
    if (entry.is_folder) return std::unexpected(std::string(std::strerror(EISDIR)));
    auto file = platform::open_regular_file(folder / entry.name);
    if (!file) {
        // The error is recognised by its wording, so this text must stay equal to the one
        // open_regular_file gives; the same holds for "file too large" below.
        if (file.error() == "not a regular file")
            return std::unexpected(std::string(not_an_update_text));
        return std::unexpected(std::move(file.error()));
    }
    auto text = platform::read_all(*file, max_update_file_size);
    if (!text) {
        if (text.error() == "file too large")
            return std::unexpected(std::string(not_an_update_text));
        return text;
    }
    if (!text::is_valid_utf8(*text))
        return std::unexpected(std::string("stream did not contain valid UTF-8"));
    return text;
}

// The installer's test: why `candidate` cannot be installed, if it cannot.
std::optional<std::string> installer_problem(const UpdateCandidate& candidate) {
    const auto digest = signing::sha256_file_hex(candidate.installer);
    // Any failure to hash the installer is reported with the missing-file text, whatever the cause
    // was.
    if (!digest) return missing_installer_text(candidate.manifest.setup);
    if (!installer_matches(*digest, candidate.manifest))
        return mismatched_installer_text(candidate.manifest.setup);
    return std::nullopt;
}

}  // namespace

bool is_update_file_name(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    // For "v2.1.ZVUPDATE" the last dot is at 4 and the extension starts at 5, which matches;
    // ".zvupdate" has its dot at 0 and is refused.
    if (dot == std::string_view::npos || dot == 0) return false;
    return text::ascii_iequals(name.substr(dot + 1), "zvupdate");
}

bool installer_matches(const signing::FileDigest& digest, const UpdateManifest& manifest) {
    return digest.size == manifest.size && text::ascii_iequals(digest.sha256_hex, manifest.sha256);
}

std::string missing_installer_text(std::string_view setup) {
    return "ملف المثبّت «" + std::string(setup) + "» غير موجود في المجلد";
}

std::string mismatched_installer_text(std::string_view setup) {
    return "ملف المثبّت «" + std::string(setup) + "» لا يطابق ملف التحديث (تالف أو مُعدَّل)";
}

FolderScan scan_update_folder(const fs::path& folder, std::string_view current_version,
                              const signing::PublicKey& key) {
    FolderScan scan;
    for (const Entry& entry : list_entries(folder)) {
        if (!is_update_file_name(entry.name)) continue;
        const auto reject = [&](std::string_view reason) {
            // The name comes raw from the file system and may not be UTF-8, so it is repaired
            // before it enters a text for display.
            scan.rejected.push_back(text::with_replacement_characters(entry.name) + ": " +
                                    std::string(reason));
        };
        const auto text = read_update_text(folder, entry);
        if (!text) {
            reject(text.error());
            continue;
        }
        auto manifest = read_update_file(*text, key);
        if (!manifest) {
            reject(manifest.error());
            continue;
        }
        // Not a refusal: an old or equal version is left out of the rejected list.
        if (!is_newer_version(manifest->version, current_version)) continue;
        UpdateCandidate candidate{std::move(*manifest), {}};
        // Joining is confined to this folder because read_update_file has already refused a setup
        // name with a separator in it.
        candidate.installer = folder / candidate.manifest.setup;
        if (const auto problem = installer_problem(candidate)) {
            reject(*problem);
            continue;
        }
        // Strictly newer, so of two files with the same version the first by name stays.
        if (!scan.best || is_newer_version(candidate.manifest.version, scan.best->manifest.version))
            scan.best = std::move(candidate);
    }
    return scan;
}

}  // namespace zorv::updater
