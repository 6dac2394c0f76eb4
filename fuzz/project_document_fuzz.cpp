// The project document reader (.zvproj) on arbitrary bytes. Besides not
// crashing:
// - a refusal is valid UTF-8 and ends in the fault's position;
// - a document that reads is JSON, and the parsed-value reader finds the
//   same format, version and project in it;
// - a document that reads writes back, reads again and writes the same bytes.
#include <string>

#include "check.hpp"
#include "json/value.hpp"
#include "model/project_json.hpp"
#include "store/project_document.hpp"
#include "text/utf8.hpp"

using namespace zorv;

namespace {

bool is_digits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "... at line L column C"
bool ends_in_position(std::string_view error) {
    const auto line = error.rfind(" at line ");
    if (line == std::string_view::npos) return false;
    const std::string_view position = error.substr(line + 9);
    const auto column = position.find(" column ");
    return column != std::string_view::npos && is_digits(position.substr(0, column)) &&
           is_digits(position.substr(column + 8));
}

// The envelope's members as the parsed-value reader meets them.
void check_parsed_value(std::string_view bytes, const store::FileEnvelope& envelope) {
    const auto value = json::parse_value(bytes);
    fuzz::check(value.has_value(), "a document that reads is JSON",
                value ? "" : value.error().text());
    const bool object = value->kind() == json::Value::Kind::object;
    const auto member = [&](std::string_view key, std::size_t index) {
        return object ? value->find(key) : &value->items().at(index);
    };
    const json::Value* format = member("format", 0);
    const json::Value* version = member("version", 1);
    const json::Value* project = member("project", 2);
    fuzz::check(format && format->as_string() == envelope.format, "the same format");
    fuzz::check(version && version->as_unsigned() == envelope.version, "the same version");
    const auto parsed = model::read_project_value(*project);
    fuzz::check(parsed && model::write_project(*parsed) == model::write_project(envelope.project),
                "the same project", parsed ? "" : parsed.error());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::as_text(data, size);
    const auto read = store::read_file_envelope(bytes);
    if (!read) {
        fuzz::check(text::is_valid_utf8(read.error()), "a refusal is valid UTF-8", read.error());
        fuzz::check(ends_in_position(read.error()), "a refusal ends in its position", read.error());
        return 0;
    }
    fuzz::check(text::is_valid_utf8(read->format), "the format read is valid UTF-8");
    check_parsed_value(bytes, *read);

    const std::string written = store::write_project_document(read->project);
    const auto again = store::read_file_envelope(written);
    fuzz::check(again.has_value(), "a written document reads back", again ? "" : again.error());
    fuzz::check(
        again->format == store::document_format && again->version == store::DOCUMENT_VERSION,
        "with this program's format and version");
    fuzz::check(store::write_project_document(again->project) == written,
                "and writes the same bytes", written);
    return 0;
}
