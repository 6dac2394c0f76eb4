#include "cad_import/records_json.hpp"

#include "model/fields.hpp"
#include "model/project_json.hpp"

namespace zorv::cad_import {
namespace {

void write_raw_table(json::Writer& w, const RawTable& table) {
    w.begin_object();
    w.key("project");
    w.string(table.project);
    w.key("floor");
    w.string(table.floor);
    w.key("kind");
    w.string(table.kind);
    w.key("part");
    w.unsigned_integer(table.part);
    w.key("cells");
    model::io::write(w, table.cells);
    w.end_object();
}

void write_plan(json::Writer& w, const ImportPlan& plan) {
    w.begin_object();
    w.key("floors");
    model::io::write(w, plan.floors);
    model::write_blockwork_field(w, plan.blockwork);
    model::write_openings_field(w, plan.openings);
    model::write_slabs_field(w, plan.slabs);
    model::write_columns_field(w, plan.columns);
    model::write_footings_field(w, plan.footings);
    model::write_beams_field(w, plan.beams);
    w.key("beam_counts");
    model::io::write(w, plan.beam_counts);
    w.key("issues");
    model::io::write(w, plan.issues);
    w.key("slab_perimeter");
    model::io::write(w, plan.slab_perimeter);
    w.end_object();
}

}  // namespace

using model::io::read_value;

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

std::expected<ImportInput, std::string> import_input_arg(const json::Value& args,
                                                         std::string_view command) {
    return model::io::read_arg<ImportInput>(args, "input", command);
}

std::expected<SavedProfile, std::string> saved_profile_arg(const json::Value& args,
                                                           std::string_view command) {
    return model::io::read_arg<SavedProfile>(args, "saved", command);
}

std::string write_import_run(const ImportRun& run) {
    json::Writer w;
    w.begin_object();
    w.key("plan");
    write_plan(w, run.plan);
    w.key("tables");
    w.begin_array();
    for (const auto& table : run.tables)
        write_raw_table(w, table);
    w.end_array();
    w.key("maps");
    model::io::write(w, run.maps);
    w.key("cell_issues");
    model::io::write(w, run.cell_issues);
    w.key("read_errors");
    model::io::write(w, run.read_errors);
    w.key("fatal");
    model::io::write(w, run.fatal);
    w.key("errors");
    w.unsigned_integer(run.errors);
    w.key("warnings");
    w.unsigned_integer(run.warnings);
    w.key("changes");
    model::io::write(w, run.changes);
    w.end_object();
    return w.take();
}

std::string write_cad_export(const std::optional<CadExport>& cad_export) {
    json::Writer w;
    if (cad_export)
        model::io::write(w, *cad_export);
    else
        w.null();
    return w.take();
}

std::string write_saved_profiles(const std::vector<SavedProfile>& profiles) {
    json::Writer w;
    model::io::write(w, profiles);
    return w.take();
}

}  // namespace zorv::cad_import
