/*
 * Turns a project into its document text and reads such a text back. Writing is one pass over the
 * three envelope members. Reading goes from read_file_envelope to read_envelope, which picks
 * read_members for an object or read_elements for an array; both hand each value to read_member. A
 * false from any step ends the reading and travels straight up, and the caller then gets the error
 * text instead of an envelope.
 */
#include "store/project_document.hpp"

#include <limits>

#include "json/found.hpp"
#include "json/writer.hpp"
#include "model/project_json.hpp"
#include "model/record_io.hpp"

namespace zorv::store {
namespace {

// The order counts: a key's position is the case number in read_member, the place in the array
// form and the order of writing.
constexpr std::string_view envelope_keys[] = {"format", "version", "project"};
constexpr std::size_t envelope_size = std::size(envelope_keys);
constexpr std::string_view expected_envelope = "struct FileEnvelope";
constexpr std::string_view expected_version = "u32";

bool is_number_start(char c) {
    return c == '-' || (c >= '0' && c <= '9');
}

// A whole number from 0 to 4294967295, nothing else.
bool read_version(json::TextReader& r, std::uint32_t& out) {
    char c = 0;
    if (!r.peek_value(c)) return false;
    // Refuses texts, literals, objects and arrays by type before a number is read.
    if (!is_number_start(c)) return r.fail_invalid_type(expected_version);
    json::Number number;
    if (!r.read_number(number)) return false;
    // A fraction such as 1.5 is reported as a wrong type, while a whole number out of range, such
    // as 4294967296, is a wrong value.
    if (number.kind == json::Number::Kind::floating)
        return r.fail_message_here(
            json::invalid_type(json::found_number(number), expected_version));
    if (number.kind != json::Number::Kind::unsigned_int ||
        number.u > std::numeric_limits<std::uint32_t>::max())
        return r.fail_message_here("invalid value: " + json::found_number(number) + ", expected " +
                                   std::string(expected_version));
    out = static_cast<std::uint32_t>(number.u);
    return true;
}

bool read_member(json::TextReader& r, std::size_t index, FileEnvelope& out) {
    switch (index) {
        case 0:
            return model::io::read(r, out.format);
        case 1:
            return read_version(r, out.version);
        default:
            return model::read_project(r, out.project);
    }
}

// Gives envelope_size, one past the last index, for a key that is not in the envelope.
std::size_t envelope_index(std::string_view key) {
    for (std::size_t i = 0; i < envelope_size; ++i)
        if (envelope_keys[i] == key) return i;
    return envelope_size;
}

// The members of the object form, its opening brace taken.
bool read_members(json::TextReader& r, FileEnvelope& out) {
    bool seen[envelope_size] = {};
    std::string key;
    for (bool first = true, more = true;;) {
        if (!model::io::next_member(r, first, more)) return false;
        if (!more) break;
        if (!r.read_string(key)) return false;
        const std::size_t index = envelope_index(key);
        if (index < envelope_size) {
            // Only the three known keys are tracked, so an unknown key may repeat. The check comes
            // before the value is read, so a second one never overwrites the first.
            if (seen[index]) {
                r.settle_after_fault('}');
                return r.fail_message("duplicate field `" + key + "`");
            }
            seen[index] = true;
        }
        if (!model::io::take_colon(r)) return false;
        if (!(index < envelope_size ? read_member(r, index, out) : r.skip_value())) return false;
    }
    if (!r.end_object()) return false;
    // Runs after the closing brace, since members come in any order; with several missing, the
    // first in envelope_keys is named.
    for (std::size_t i = 0; i < envelope_size; ++i)
        if (!seen[i])
            return r.fail_message("missing field `" + std::string(envelope_keys[i]) + "`");
    return true;
}

// The array form, its opening bracket taken: exactly the three in order.
bool read_elements(json::TextReader& r, FileEnvelope& out) {
    bool first = true, more = false;
    for (std::size_t index = 0; index < envelope_size; ++index) {
        if (!model::io::next_element(r, first, more)) return false;
        // `index` is the number of elements read so far: an array that ends after the tag and
        // version reports length 2.
        if (!more) {
            r.settle_after_fault(']');
            return r.fail_message(
                json::invalid_length(index, std::string(expected_envelope) + " with 3 elements"));
        }
        if (!read_member(r, index, out)) return false;
    }
    return r.end_array();
}

bool read_envelope(json::TextReader& r, FileEnvelope& out) {
    char c = 0;
    if (!r.peek_value(c)) return false;
    if (c != '{' && c != '[') return r.fail_invalid_type(expected_envelope);
    // Takes the opening bracket and one nesting level, which leave() gives back once the matching
    // reader has taken the closing one.
    if (!r.enter()) return false;
    if (!(c == '{' ? read_members(r, out) : read_elements(r, out))) return false;
    r.leave();
    return true;
}

}  // namespace

std::string write_project_document(const model::Project& project) {
    json::Writer writer(json::Layout::indented);
    writer.begin_object();
    writer.key(envelope_keys[0]);
    writer.string(document_format);
    writer.key(envelope_keys[1]);
    writer.unsigned_integer(DOCUMENT_VERSION);
    writer.key(envelope_keys[2]);
    model::write_project_pretty(writer, project);
    writer.end_object();
    return writer.take();
}

std::expected<FileEnvelope, std::string> read_file_envelope(std::string_view bytes) {
    FileEnvelope envelope;
    auto read = model::read_whole_text(bytes, [&](json::TextReader& reader) {
        // Each run of the callback starts from an empty envelope, so nothing from an earlier run
        // can remain.
        envelope = FileEnvelope{};
        return read_envelope(reader, envelope);
    });
    if (!read) return std::unexpected(std::move(read.error()));
    return envelope;
}

}  // namespace zorv::store
