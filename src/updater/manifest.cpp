/*
 * Turns the text of an update file into a checked manifest. The signature is verified first, and
 * only the payload it covers is parsed, from either a JSON object or a JSON array, into one set of
 * slots shared by both forms. The slots become an UpdateManifest only when the required ones are
 * filled, and its values are then checked for meaning. Syntax errors end as an empty optional,
 * which read_update_file turns into a text for the user.
 */
#include "updater/manifest.hpp"

#include <algorithm>
#include <array>

#include "json/text_reader.hpp"
#include "json/write_values.hpp"
#include "text/civil_date.hpp"
#include "text/utf8.hpp"
#include "updater/version.hpp"

namespace zorv::updater {
namespace {

// The key names are taken at compile time from the field list in json::Keys, so a slot number is a
// field's position in that list.
constexpr auto manifest_keys = std::apply(
    [](const auto&... f) { return std::array<std::string_view, sizeof...(f)>{f.key...}; },
    json::Keys<UpdateManifest>::fields);
constexpr std::size_t size_slot = 5;
constexpr std::size_t notes_slot = 6;
// Stops the build if the fields are reordered so that these two slot numbers no longer fit.
static_assert(manifest_keys[size_slot] == "size" && manifest_keys[notes_slot] == "notes");

// The slots of the manifest in key order, filled as the reader meets them.
struct Slots {
    // The entry at size_slot stays empty, since the size is kept as a number beside the array.
    std::array<std::optional<std::string>, manifest_keys.size()> texts;
    std::optional<std::uint64_t> size;

    bool filled(std::size_t slot) const {
        return slot == size_slot ? size.has_value() : texts[slot].has_value();
    }
};

// Reads one value into its slot, refusing any JSON type but the expected one: null is not taken
// for an absent value.
bool read_slot(json::TextReader& reader, std::size_t slot, Slots& slots) {
    char next = 0;
    if (!reader.peek_value(next)) return false;
    if (slot == size_slot) {
        // A minus sign passes this test, but the number must still read as an unsigned integer, so
        // -5 is refused below.
        if (next != '-' && (next < '0' || next > '9')) return false;
        json::Number number;
        if (!reader.read_number(number) || number.kind != json::Number::Kind::unsigned_int)
            return false;
        slots.size = number.u;
        return true;
    }
    std::string value;
    if (next != '"' || !reader.read_string(value)) return false;
    slots.texts[slot] = std::move(value);
    return true;
}

// Reads the object form, with keys in any order. Which keys are missing is not judged here;
// parse_update_manifest does that afterwards.
bool read_object(json::TextReader& reader, Slots& slots) {
    if (!reader.enter()) return false;
    for (bool first = true;; first = false) {
        auto next = reader.peek_ws();
        if (!next) return false;
        if (*next == '}') break;
        if (!first) {
            if (*next != ',') return false;
            reader.eat();
            // After a comma a key must follow, so the "}" in {"size":1,} fails the quote test
            // below.
            next = reader.peek_ws();
        }
        if (next != '"') return false;
        std::string key;
        if (!reader.read_string(key) || reader.peek_ws() != ':') return false;
        reader.eat();
        const auto* known = std::find(manifest_keys.begin(), manifest_keys.end(), key);
        // An unknown key is skipped with its value, so a manifest may carry fields this program
        // does not know.
        if (known == manifest_keys.end()) {
            if (!reader.skip_value()) return false;
            continue;
        }
        const auto slot = static_cast<std::size_t>(known - manifest_keys.begin());
        // A known key given twice is refused instead of letting one value win over the other.
        if (slots.filled(slot) || !read_slot(reader, slot, slots)) return false;
    }
    reader.eat();
    reader.leave();
    return true;
}

// Reads the array form, where position alone tells the field: the values must come in the order of
// manifest_keys.
bool read_array(json::TextReader& reader, Slots& slots) {
    if (!reader.enter()) return false;
    for (std::size_t slot = 0; slot < manifest_keys.size(); ++slot) {
        // At the end of the input this is an empty optional, which is unequal to any character, so
        // a text cut short is refused.
        const auto next = reader.peek_ws();
        if (slot == notes_slot && next == ']') break;  // six values: no notes
        if (slot > 0) {
            if (next != ',') return false;
            reader.eat();
        }
        if (!read_slot(reader, slot, slots)) return false;
    }
    // An eighth value leaves a comma here and is refused.
    if (reader.peek_ws() != ']') return false;
    reader.eat();
    reader.leave();
    return true;
}

// A name the installer may have: a bare file name beside the update file.
// Control characters are refused too: a NUL would cut the name short at the
// system call, and another file would be hashed and run.
bool is_installer_name(std::string_view setup, std::string_view suffix) {
    // Two dots are refused anywhere in the name, so "a..b.exe" fails as well as "../b.exe".
    if (setup.empty() || setup.find("..") != std::string_view::npos) return false;
    for (const char c : setup) {
        // Where char is signed, the bytes of non-ASCII letters are negative and would count as
        // below 0x20 without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7F) return false;
    }
    return setup.size() >= suffix.size() &&
           text::ascii_iequals(setup.substr(setup.size() - suffix.size()), suffix);
}

}  // namespace

std::optional<UpdateManifest> parse_update_manifest(std::string_view payload) {
    json::TextReader reader(payload);
    Slots slots;
    char next = 0;
    if (!reader.peek_value(next)) return std::nullopt;
    const bool read = next == '{'   ? read_object(reader, slots)
                      : next == '[' ? read_array(reader, slots)
                                    : false;
    // Text left over after the closing bracket makes finish fail, even when the manifest itself
    // was read.
    if (!read || !reader.finish()) return std::nullopt;
    // Slots 0 to 5 are required; only the notes may be absent, and they then become an empty
    // string.
    for (std::size_t slot = 0; slot < notes_slot; ++slot)
        if (!slots.filled(slot)) return std::nullopt;
    auto& t = slots.texts;
    // The values are placed by position, so the members of UpdateManifest must be declared in slot
    // order.
    return UpdateManifest{std::move(*t[0]),          std::move(*t[1]), std::move(*t[2]),
                          std::move(*t[3]),          std::move(*t[4]), *slots.size,
                          t[notes_slot].value_or("")};
}

// The first failing check decides the text; a bad release date passes on the date parser's own
// message.
std::expected<void, std::string> check_manifest(const UpdateManifest& manifest,
                                                std::string_view setup_suffix) {
    if (manifest.kind != "update" || !parse_version(manifest.version))
        return std::unexpected(std::string(bad_manifest_text));
    if (!is_installer_name(manifest.setup, setup_suffix))
        return std::unexpected(std::string(bad_setup_text));
    if (auto released = text::parse_date_days(manifest.released); !released)
        return std::unexpected(std::move(released.error()));
    return {};
}

std::expected<UpdateManifest, std::string> read_update_file(std::string_view text,
                                                            const signing::PublicKey& key,
                                                            std::string_view setup_suffix) {
    // Verification must stay ahead of parsing, so that no field of an unsigned payload is acted
    // on. A bad signature has its own text; other failures read as not being an update file.
    auto payload = signing::verify_signed_file(text, update_format, key);
    if (!payload) {
        return std::unexpected(std::string(payload.error() == signing::SignedFileError::BadSignature
                                               ? bad_signature_text
                                               : not_an_update_text));
    }
    auto manifest = parse_update_manifest(*payload);
    if (!manifest) return std::unexpected(std::string(not_an_update_text));
    if (auto checked = check_manifest(*manifest, setup_suffix); !checked)
        return std::unexpected(std::move(checked.error()));
    return std::move(*manifest);
}

void write_manifest(json::Writer& w, const UpdateManifest& m) {
    json::write(w, m);
}

}  // namespace zorv::updater
