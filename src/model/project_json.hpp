#pragma once
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/text_reader.hpp"
#include "json/text_value.hpp"
#include "json/value.hpp"
#include "json/writer.hpp"
#include "model/project.hpp"

namespace zorv::model {

// Compact JSON of a project: replies and stored rows. Equal projects give
// identical bytes.
std::string write_project(const Project& project);

// The form of the text a load replies: write_project of the stored text as
// read_project_text reads it, floor data synced. A written text reads back
// to the same bytes, so write_project of a project whose floor data is in
// sync is already in this form, and a stored row marked with the number is
// replied as stored. Raise it with any change to what write_project,
// read_project_text or sync_floor_data give: rows marked before then take
// the full way again.
inline constexpr std::int64_t PROJECT_TEXT_FORM = 1;

// The project as the next value of an indented writer (project documents).
void write_project_pretty(json::Writer& writer, const Project& project);

// Reads a project from JSON text (stored rows): repeated keys refused, errors
// end in " at line L column C".
[[nodiscard]] std::expected<Project, std::string> read_project_text(std::string_view text);
// The same when the text reads cleanly, and nothing said of a fault, which
// is then not sought: a command argument's errors come another way.
[[nodiscard]] std::optional<Project> read_clean_project_text(std::string_view text);
// Reads a project value at the reader's position (documents embed one).
bool read_project(json::TextReader& reader, Project& out);
// Reads a whole text whose one top value `read_value` reads into fresh
// output (a project, or a document around one). Long lists are read side by
// side once the rest has read cleanly; after a fault the text is read again
// in turn, which reports the first fault in the text, unless `locate_fault`
// is false (the error is then empty). Errors end in " at line L column C".
[[nodiscard]] std::expected<void, std::string> read_whole_text(
    std::string_view text, const std::function<bool(json::TextReader&)>& read_value,
    bool locate_fault = true);
// Reads a project from a parsed command argument, built or read where it
// lies; errors carry no position.
[[nodiscard]] std::expected<Project, std::string> read_project_value(const json::Value& value);
[[nodiscard]] std::expected<Project, std::string> read_project_value(const json::TextValue& value);

// The argument `project` of a command, or the command's error text.
[[nodiscard]] std::expected<Project, std::string> read_project_arg(const json::Value& args,
                                                                   std::string_view command);

// One member "<key>": [rows...] of an object being written.
void write_footings_field(json::Writer& writer, const std::vector<Footing>& rows);
void write_columns_field(json::Writer& writer, const std::vector<Column>& rows);
void write_beams_field(json::Writer& writer, const std::vector<Beam>& rows);
void write_slabs_field(json::Writer& writer, const std::vector<Slab>& rows);
void write_blockwork_field(json::Writer& writer, const std::vector<Blockwork>& rows);
void write_openings_field(json::Writer& writer, const std::vector<Opening>& rows);

}  // namespace zorv::model
