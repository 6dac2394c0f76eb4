// The project reader on arbitrary text. Besides not crashing:
// - the streaming reader (long lists read side by side), a plain in-turn
//   read and the parsed-value reader agree on accept or refuse, and on the
//   project when they accept; the two text readers on the error too;
// - the parsed-value reader gives the same project or error whether the
//   value is built or read where it lies;
// - a project that reads writes back, and reads again to the same bytes;
//   with its floor data in sync, those bytes are what its load replies.
#include <string>

#include "check.hpp"
#include "json/text_reader.hpp"
#include "json/text_value.hpp"
#include "json/value.hpp"
#include "model/project_json.hpp"
#include "repeated_key.hpp"

using namespace zorv;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::as_text(data, size);

    const auto streamed = model::read_project_text(text);
    json::TextReader reader(text);
    model::Project in_turn;
    const bool in_turn_read = model::read_project(reader, in_turn) && reader.finish();
    const std::string in_turn_error = in_turn_read ? "" : reader.take_error().text();

    fuzz::check(streamed.has_value() == in_turn_read, "streaming and in-turn reads agree",
                streamed ? in_turn_error : streamed.error());
    if (!streamed) {
        fuzz::check(streamed.error() == in_turn_error, "the two text reads fail alike",
                    streamed.error() + " | " + in_turn_error);
    }

    const auto value = json::parse_value(text);
    std::expected<model::Project, std::string> parsed =
        value ? model::read_project_value(*value) : std::unexpected(value.error().text());
    // Read where it lies, the parsed-value reader answers alike: the same
    // check of the text, then the same project or error.
    const auto checked = json::check_value(text);
    const std::expected<model::Project, std::string> in_place =
        checked ? model::read_project_value(json::TextValue(text))
                : std::unexpected(checked.error().text());
    fuzz::check(in_place.has_value() == parsed.has_value() &&
                    (in_place ? model::write_project(*in_place) == model::write_project(*parsed)
                              : in_place.error() == parsed.error()),
                "read in place as parsed", in_place ? "" : in_place.error());
    // A text with a repeated key is refused by the text readers only.
    if (streamed.has_value() != parsed.has_value()) {
        json::TextReader walk(text);
        fuzz::check(!streamed && fuzz::has_repeated_key(walk),
                    "text and parsed-value readers agree",
                    streamed ? parsed.error() : streamed.error());
    }
    if (!streamed) return 0;

    const std::string written = model::write_project(*streamed);
    fuzz::check(written == model::write_project(in_turn), "in-turn read gives the same project");
    if (parsed)
        fuzz::check(written == model::write_project(*parsed),
                    "parsed-value read gives the same project");
    const auto again = model::read_project_text(written);
    fuzz::check(again.has_value(), "a written project reads back", again ? "" : again.error());
    fuzz::check(model::write_project(*again) == written, "and writes the same bytes", written);
    // What lets a load reply a marked row as stored.
    if (model::floor_data_in_sync(*streamed)) {
        model::Project loaded = *again;
        model::sync_floor_data(loaded);
        fuzz::check(model::write_project(loaded) == written,
                    "a project in sync is written as its load replies", written);
    }
    return 0;
}
