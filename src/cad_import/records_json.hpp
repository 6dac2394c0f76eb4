/*
 * Ties the import's C++ records to their JSON keys and declares the functions that read and write
 * them. Each Record specialization pairs key texts with member pointers, and each EnumNames
 * specialization gives the texts of an enum; the generic code in model::io works from these
 * tables. They sit in the header so that code in other source files, such as the reader of saved
 * profiles, can use them too. Reply-only types have their tables in the source file instead.
 */
#pragma once
// The JSON form of the import's records: the input read from a command
// argument, the results written for the import screen. Writing and reading
// are driven by the same key tables, so what is written reads back equal.
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cad_import/records.hpp"
#include "json/value.hpp"
#include "model/record_io.hpp"

namespace zorv::model::io {

using namespace zorv::cad_import;

// Position is the link between value and text: Role::Floor has the value 2 and names[2] is
// "Floor". Inserting a role in the middle of the enum without doing the same here would shift the
// names after it. The fixed size rejects a surplus name at compile time, but a missing one merely
// leaves an empty text at the end.
template <>
struct EnumNames<Role> {
    static constexpr std::array<std::string_view, 20> names{
        "Ignore",  "Mark",   "Floor", "Count",    "Span",        "Size",         "Width",
        "Depth",   "Length", "Main",  "Ties",     "Top",         "Bottom",       "BottomL",
        "BottomB", "TopL",   "TopB",  "ExtraTop", "ExtraBottom", "ExtraTopStart"};
};

// Same positional rule as for Role: Error is 0, Warn is 1 and Note is 2.
template <>
struct EnumNames<Severity> {
    static constexpr std::array<std::string_view, 3> names{"Error", "Warn", "Note"};
};

// These keys also occur in the stored list of saved profiles, not just in requests. Renaming one
// means that texts already stored no longer carry the key this table looks for.
template <>
struct Record<Profile> {
    static constexpr std::string_view expected = "struct Profile";
    static constexpr auto fields = std::tuple{field("office", &Profile::office),
                                              field("floor_map", &Profile::floor_map),
                                              field("wall_types", &Profile::wall_types),
                                              field("door_block", &Profile::door_block),
                                              field("window_block", &Profile::window_block),
                                              field("slab_kind", &Profile::slab_kind),
                                              field("slab_t", &Profile::slab_t)};
};

// The roles are pairs of text and Role, so this table depends on EnumNames<Role> for the second
// half of each pair.
template <>
struct Record<TableTemplate> {
    static constexpr std::string_view expected = "struct TableTemplate";
    static constexpr auto fields =
        std::tuple{field("kind", &TableTemplate::kind), field("roles", &TableTemplate::roles)};
};

// Both parts are marked as required, unlike the members of Profile itself. An entry with no
// templates therefore sends an empty list instead of dropping the key.
template <>
struct Record<SavedProfile> {
    static constexpr std::string_view expected = "struct SavedProfile";
    static constexpr auto fields =
        std::tuple{required_field("profile", &SavedProfile::profile),
                   required_field("templates", &SavedProfile::templates)};
};

// header_row is required because its default, 0, is also a real row and would hide a forgotten
// key. sub_row is not marked so, since having none is a normal state.
template <>
struct Record<TableMapping> {
    static constexpr std::string_view expected = "struct TableMapping";
    static constexpr auto fields = std::tuple{
        required_field("header_row", &TableMapping::header_row),
        field("sub_row", &TableMapping::sub_row), required_field("roles", &TableMapping::roles)};
};

// None of the keys is marked as required here, but the rules of the nested records still apply: a
// mapping inside maps needs its header_row and roles.
template <>
struct Record<ImportInput> {
    static constexpr std::string_view expected = "struct ImportInput";
    static constexpr auto fields = std::tuple{field("quantities", &ImportInput::quantities),
                                              field("tables", &ImportInput::tables),
                                              field("profile", &ImportInput::profile),
                                              field("templates", &ImportInput::templates),
                                              field("maps", &ImportInput::maps),
                                              field("edits", &ImportInput::edits)};
};

// Appears in a run's read_errors as the second half of a pair whose first half is a text.
template <>
struct Record<ReadError> {
    static constexpr std::string_view expected = "struct ReadError";
    static constexpr auto fields =
        std::tuple{field("line", &ReadError::line), field("message", &ReadError::message)};
};

// The severity is written through EnumNames<Severity>, so renaming a text there changes this
// record's JSON as well.
template <>
struct Record<CellIssue> {
    static constexpr std::string_view expected = "struct CellIssue";
    static constexpr auto fields =
        std::tuple{field("table", &CellIssue::table), field("row", &CellIssue::row),
                   field("col", &CellIssue::col), field("sev", &CellIssue::sev),
                   field("message", &CellIssue::message)};
};

// The key "field" and the helper field() are unrelated: the first is a member's name in the JSON,
// the second builds an entry of the table.
template <>
struct Record<ImportIssue> {
    static constexpr std::string_view expected = "struct ImportIssue";
    static constexpr auto fields =
        std::tuple{field("sheet", &ImportIssue::sheet),     field("row", &ImportIssue::row),
                   field("field", &ImportIssue::field),     field("sev", &ImportIssue::sev),
                   field("message", &ImportIssue::message), field("line", &ImportIssue::line)};
};

// The member types decide the JSON types, so changing one, such as the double in count, changes
// what readers of the reply receive.
template <>
struct Record<BeamCount> {
    static constexpr std::string_view expected = "struct BeamCount";
    static constexpr auto fields =
        std::tuple{field("floor", &BeamCount::floor), field("mark", &BeamCount::mark),
                   field("count", &BeamCount::count), field("line", &BeamCount::line)};
};

// Nine members and nine entries. One left out would still compile, but its value would be lost in
// writing and keep its default after reading.
template <>
struct Record<ImportChange> {
    static constexpr std::string_view expected = "struct ImportChange";
    static constexpr auto fields = std::tuple{
        field("sheet", &ImportChange::sheet),     field("floor", &ImportChange::floor),
        field("removed", &ImportChange::removed), field("added", &ImportChange::added),
        field("kept", &ImportChange::kept),       field("measure", &ImportChange::measure),
        field("unit", &ImportChange::unit),       field("before", &ImportChange::before),
        field("after", &ImportChange::after)};
};

// The tables member is optional, so an export without that text writes null under its key, which
// differs from an empty text.
template <>
struct Record<CadExport> {
    static constexpr std::string_view expected = "struct CadExport";
    static constexpr auto fields = std::tuple{
        field("folder", &CadExport::folder), field("project", &CadExport::project),
        field("modified", &CadExport::modified), field("quantities", &CadExport::quantities),
        field("tables", &CadExport::tables)};
};

}  // namespace zorv::model::io

namespace zorv::cad_import {

// Readers of parsed JSON values; the error is the reader's message.
[[nodiscard]] std::expected<ImportInput, std::string> read_import_input(const json::Value& value);
// Reads a profile on its own, with the same key table that serves it inside ImportInput and
// SavedProfile.
[[nodiscard]] std::expected<Profile, std::string> read_profile(const json::Value& value);
[[nodiscard]] std::expected<SavedProfile, std::string> read_saved_profile(const json::Value& value);
[[nodiscard]] std::expected<TableTemplate, std::string> read_table_template(
    const json::Value& value);
// Checks the JSON shape; whether the rows exist in a table cannot be known here, as no table is
// passed.
[[nodiscard]] std::expected<TableMapping, std::string> read_table_mapping(const json::Value& value);
// Goes through EnumNames<Role>, so the accepted texts are the names listed there.
[[nodiscard]] std::expected<Role, std::string> read_role(const json::Value& value);

// The argument `input` (or `saved`) of a command, or the command's error text.
[[nodiscard]] std::expected<ImportInput, std::string> import_input_arg(const json::Value& args,
                                                                       std::string_view command);
// The result may hold an error text instead of a profile, so check it before passing the profile
// to put_saved_profile.
[[nodiscard]] std::expected<SavedProfile, std::string> saved_profile_arg(const json::Value& args,
                                                                         std::string_view command);

// Compact JSON: every key in declaration order, null for what is absent.
std::string write_import_run(const ImportRun& run);
// Gives the text null when there is no export.
std::string write_cad_export(const std::optional<CadExport>& cad_export);
// Writes the entries in list order, so the most recently saved office comes last after
// put_saved_profile.
std::string write_saved_profiles(const std::vector<SavedProfile>& profiles);

}  // namespace zorv::cad_import
