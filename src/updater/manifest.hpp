#pragma once
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "json/key_table.hpp"
#include "json/writer.hpp"
#include "signing/signed_file.hpp"

// The update file (*.zvupdate): a signed envelope tagged "ZORV-Update-1"
// whose payload is the manifest of one update.
namespace zorv::updater {

inline constexpr std::string_view update_format = "ZORV-Update-1";

// How the installer named by `setup` must end (ASCII letters in any case):
// the maker's self-extracting program on each system.
inline constexpr std::string_view linux_installer_suffix = ".run";
inline constexpr std::string_view windows_installer_suffix = ".exe";
inline constexpr std::string_view installer_suffix = linux_installer_suffix;

inline constexpr std::string_view not_an_update_text = "هذا ليس ملف تحديث من ZORV";
inline constexpr std::string_view bad_signature_text =
    "توقيع ملف التحديث غير صحيح (عُدّل الملف أو ليس أصلياً)";
inline constexpr std::string_view bad_manifest_text = "ملف التحديث غير صحيح";
inline constexpr std::string_view bad_setup_text = "اسم ملف المثبّت في ملف التحديث غير صحيح";

// The values exactly as the file holds them; members in key order, which is
// also the positional form's order and the order they are written back in.
struct UpdateManifest {
    std::string kind;        // "update"
    std::string version;     // three numbers, see parse_version
    std::string released;    // YYYY-MM-DD
    std::string setup;       // the installer's bare file name beside the update file
    std::string sha256;      // the installer's SHA-256, hex digits in either case
    std::uint64_t size = 0;  // the installer's length in bytes
    std::string notes;       // may be missing: empty
    bool operator==(const UpdateManifest&) const = default;
};

// The payload as a manifest: an object (keys in any order, other keys
// skipped, none twice, `notes` optional but never null) or an array of six or
// seven values in key order; `size` an unsigned integer written without a
// fraction or an exponent. Only white space may follow. None otherwise.
[[nodiscard]] std::optional<UpdateManifest> parse_update_manifest(std::string_view payload);

// The manifest's own rules, in order: kind, version, setup, released. The
// error is the message the user sees.
[[nodiscard]] std::expected<void, std::string> check_manifest(
    const UpdateManifest& manifest, std::string_view setup_suffix = installer_suffix);

// The whole text of an update file as a checked manifest, or why it is refused.
[[nodiscard]] std::expected<UpdateManifest, std::string> read_update_file(
    std::string_view text, const signing::PublicKey& key,
    std::string_view setup_suffix = installer_suffix);

void write_manifest(json::Writer& writer, const UpdateManifest& manifest);

}  // namespace zorv::updater

namespace zorv::json {

// The manifest's keys in order; the reader takes its slots from them.
template <>
struct Keys<updater::UpdateManifest> {
    using M = updater::UpdateManifest;
    static constexpr auto fields = std::tuple{
        field("kind", &M::kind),   field("version", &M::version), field("released", &M::released),
        field("setup", &M::setup), field("sha256", &M::sha256),   field("size", &M::size),
        field("notes", &M::notes)};
};

}  // namespace zorv::json
