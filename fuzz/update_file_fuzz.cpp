// The update file (*.zvupdate) and the manifest it carries. The first byte of
// an input chooses what the rest is:
// - even: a whole update file (signed with this target's own key, so the
//   seed files can carry a valid one);
// - odd: a manifest payload, which the target also reads on its own, then
//   signs and wraps in an update file.
// Besides not crashing:
// - the manifest reader and the parsed-value reader agree on accept or
//   refuse, and on the manifest; only a repeated key makes them differ;
// - a taken manifest writes back and reads again to the same manifest;
// - the update folder's scan refuses a file exactly when the update file
//   reader does, for the same reason;
// - every text produced is valid UTF-8.
#include <array>
#include <optional>
#include <string>

#include "check.hpp"
#include "json/value.hpp"
#include "json/writer.hpp"
#include "repeated_key.hpp"
#include "signed_input.hpp"
#include "support/file_text.hpp"
#include "support/test_signer.hpp"
#include "temp_folder.hpp"
#include "text/utf8.hpp"
#include "updater/folder_scan.hpp"
#include "updater/manifest.hpp"
#include "updater/version.hpp"

using namespace zorv;
using updater::UpdateManifest;

namespace {

const signing::TestSigner signer(0x5A);
const signing::PublicKey public_key = signer.key();
// Older than every version the manifest's rules let through.
constexpr std::string_view current_version = "0.0.0";
constexpr std::string_view file_name = "fuzz.zvupdate";

// The manifest as the parsed-value reader sees a payload: the members by key
// (an object) or by position (an array of six or seven), each text a
// string, the size an unsigned integer, the notes missing or a string.
std::optional<UpdateManifest> manifest_of_value(const json::Value& value) {
    static constexpr std::array<std::string_view, 7> keys = {
        "kind", "version", "released", "setup", "sha256", "size", "notes"};
    std::array<const json::Value*, keys.size()> members{};
    if (value.kind() == json::Value::Kind::object) {
        for (std::size_t i = 0; i < keys.size(); ++i)
            members[i] = value.find(keys[i]);
    } else if (value.kind() == json::Value::Kind::array &&
               (value.items().size() == 6 || value.items().size() == 7)) {
        for (std::size_t i = 0; i < value.items().size(); ++i)
            members[i] = &value.items()[i];
    } else {
        return std::nullopt;
    }
    const auto is = [&](std::size_t i, json::Value::Kind kind) {
        return members[i] && members[i]->kind() == kind;
    };
    for (std::size_t i = 0; i < 5; ++i)
        if (!is(i, json::Value::Kind::string)) return std::nullopt;
    if (!is(5, json::Value::Kind::unsigned_int)) return std::nullopt;
    if (members[6] && !is(6, json::Value::Kind::string)) return std::nullopt;
    return UpdateManifest{members[0]->as_string(),
                          members[1]->as_string(),
                          members[2]->as_string(),
                          members[3]->as_string(),
                          members[4]->as_string(),
                          members[5]->as_unsigned(),
                          members[6] ? members[6]->as_string() : std::string()};
}

bool is_valid_utf8(const UpdateManifest& m) {
    for (const std::string* text :
         {&m.kind, &m.version, &m.released, &m.setup, &m.sha256, &m.notes})
        if (!text::is_valid_utf8(*text)) return false;
    return true;
}

void read_payload(std::string_view payload) {
    const auto manifest = updater::parse_update_manifest(payload);
    const auto value = json::parse_value(payload);
    const auto by_value = value ? manifest_of_value(*value) : std::nullopt;
    if (manifest != by_value) {
        json::TextReader walk(payload);
        fuzz::check(!manifest && by_value && fuzz::has_repeated_key(walk),
                    "the manifest and parsed-value readers agree", payload);
    }
    if (!manifest) return;
    fuzz::check(is_valid_utf8(*manifest), "a manifest's texts are valid UTF-8");
    json::Writer writer;
    updater::write_manifest(writer, *manifest);
    const std::string written = writer.take();
    fuzz::check(updater::parse_update_manifest(written) == manifest,
                "a manifest writes back and reads again the same", written);
}

// Reads a file as the update check does, straight and through the folder scan.
void read_update_file(std::string_view file) {
    const auto read = updater::read_update_file(file, public_key);
    if (read) {
        fuzz::check(is_valid_utf8(*read), "a taken manifest's texts are valid UTF-8");
        fuzz::check(updater::check_manifest(*read).has_value(),
                    "a taken manifest passes its rules");
    } else {
        fuzz::check(text::is_valid_utf8(read.error()), "a refusal is valid UTF-8", read.error());
    }

    const auto& folder = fuzz::temp_folder();
    testing::write_file_text(folder / file_name, file);
    const auto scan = updater::scan_update_folder(folder, current_version, public_key);
    std::optional<std::string> reason;
    if (!text::is_valid_utf8(file))
        reason = "stream did not contain valid UTF-8";
    else if (file.size() > updater::max_update_file_size)
        reason = updater::not_an_update_text;
    else if (!read)
        reason = read.error();
    else if (updater::is_newer_version(read->version, current_version))
        reason = updater::missing_installer_text(read->setup);  // no installer beside it
    const std::vector<std::string> expected =
        reason ? std::vector{std::string(file_name) + ": " + *reason} : std::vector<std::string>{};
    fuzz::check(scan.rejected == expected && !scan.best, "the scan refuses as the reader does",
                scan.rejected.empty() ? "" : scan.rejected.front());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::read_signed_input(data, size, read_update_file, [](std::string_view payload) {
        read_payload(payload);
        read_update_file(signer.envelope(updater::update_format, payload));
    });
    return 0;
}
