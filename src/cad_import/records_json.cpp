/*
 * Converts the import's records between parsed JSON, C++ values and JSON text. The readers and
 * argument helpers name a record type and leave the work to the shared templates of model::io,
 * which are driven by Record tables; the writers fill a json::Writer and take its text. The tables
 * for the types used solely in replies stand here, ahead of the functions, because a
 * specialization must be declared before its first use.
 */
#include "cad_import/records_json.hpp"

#include "model/fields.hpp"

// The records only the import's reply writes; the plan's rows are the model's.
namespace zorv::model::io {

// Visible in this source file alone: another file that needs to read or write a RawTable would
// have to get this table from a header.
template <>
struct Record<RawTable> {
    static constexpr std::string_view expected = "struct RawTable";
    static constexpr auto fields =
        std::tuple{field("project", &RawTable::project), field("floor", &RawTable::floor),
                   field("kind", &RawTable::kind), field("part", &RawTable::part),
                   field("cells", &RawTable::cells)};
};

// The element rows rely on the model's own tables, while beam_counts and issues use the ones in
// records_json.hpp. A new plan member must be added here too, since the compiler does not notice a
// missing one.
template <>
struct Record<ImportPlan> {
    static constexpr std::string_view expected = "struct ImportPlan";
    static constexpr auto fields = std::tuple{field("floors", &ImportPlan::floors),
                                              field("blockwork", &ImportPlan::blockwork),
                                              field("openings", &ImportPlan::openings),
                                              field("slabs", &ImportPlan::slabs),
                                              field("columns", &ImportPlan::columns),
                                              field("footings", &ImportPlan::footings),
                                              field("beams", &ImportPlan::beams),
                                              field("beam_counts", &ImportPlan::beam_counts),
                                              field("issues", &ImportPlan::issues),
                                              field("slab_perimeter", &ImportPlan::slab_perimeter)};
};

// Nests the plan and the raw tables, so it depends on the two specializations above as well as
// those of the header.
template <>
struct Record<ImportRun> {
    static constexpr std::string_view expected = "struct ImportRun";
    static constexpr auto fields = std::tuple{field("plan", &ImportRun::plan),
                                              field("tables", &ImportRun::tables),
                                              field("maps", &ImportRun::maps),
                                              field("cell_issues", &ImportRun::cell_issues),
                                              field("read_errors", &ImportRun::read_errors),
                                              field("fatal", &ImportRun::fatal),
                                              field("errors", &ImportRun::errors),
                                              field("warnings", &ImportRun::warnings),
                                              field("changes", &ImportRun::changes)};
};

}  // namespace zorv::model::io

namespace zorv::cad_import {

using model::io::read_value;

// This reader and the five after it differ in the type they name. Keeping the template calls here
// gives callers ordinary functions to link against.
std::expected<ImportInput, std::string> read_import_input(const json::Value& value) {
    return read_value<ImportInput>(value);
}
std::expected<Profile, std::string> read_profile(const json::Value& value) {
    return read_value<Profile>(value);
}
std::expected<SavedProfile, std::string> read_saved_profile(const json::Value& value) {
    return read_value<SavedProfile>(value);
}
std::expected<TableTemplate, std::string> read_table_template(const json::Value& value) {
    return read_value<TableTemplate>(value);
}
std::expected<TableMapping, std::string> read_table_mapping(const json::Value& value) {
    return read_value<TableMapping>(value);
}
std::expected<Role, std::string> read_role(const json::Value& value) {
    return read_value<Role>(value);
}

// The key "input" is part of the command's interface, so renaming it breaks callers that send the
// old key. The command name is passed on for the error text.
std::expected<ImportInput, std::string> import_input_arg(const json::Value& args,
                                                         std::string_view command) {
    return model::io::read_arg<ImportInput>(args, "input", command);
}

// Works as import_input_arg does, but looks under the key "saved".
std::expected<SavedProfile, std::string> saved_profile_arg(const json::Value& args,
                                                           std::string_view command) {
    return model::io::read_arg<SavedProfile>(args, "saved", command);
}

// Take the text last, once the whole record is written.
std::string write_import_run(const ImportRun& run) {
    json::Writer w;
    model::io::write(w, run);
    return w.take();
}

std::string write_cad_export(const std::optional<CadExport>& cad_export) {
    json::Writer w;
    // No export still yields a complete JSON document, the literal null, so the receiver can parse
    // the reply in both cases.
    if (cad_export)
        model::io::write(w, *cad_export);
    else
        w.null();
    return w.take();
}

// Writes the list as one array of SavedProfile records, the same type read_saved_profiles_text
// reads; an empty list is still an array.
std::string write_saved_profiles(const std::vector<SavedProfile>& profiles) {
    json::Writer w;
    model::io::write(w, profiles);
    return w.take();
}

}  // namespace zorv::cad_import
