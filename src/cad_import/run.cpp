/*
 * Turns two CSV texts into one import result: quantities become plan rows, then the schedule
 * tables fill those rows in. The order matters, because the schedules look up marks in the plan
 * that map_quantities builds, the cross-checks read the filled plan, and the change preview and
 * counts come from the final state. Unreadable rows or files are stored in the result as messages,
 * so a failure in one text does not stop work on the other.
 */
#include "cad_import/run.hpp"

#include "cad_import/changes.hpp"
#include "cad_import/cross_check.hpp"
#include "cad_import/csv.hpp"
#include "cad_import/drawing_rows.hpp"
#include "cad_import/schedules.hpp"
#include "cad_import/table_roles.hpp"
#include "text/utf8.hpp"

namespace zorv::cad_import {
namespace {

constexpr std::string_view quantities_name = "quantities.csv";
constexpr std::string_view tables_name = "tables_raw.csv";

std::string fatal_text(std::string_view file, std::string_view message) {
    std::string text(file);
    text += ": ";
    text += message;
    return text;
}

// Later edits of a cell win; an edit outside the grid changes nothing.
void apply_edits(std::vector<RawTable>& tables, const std::vector<CellEdit>& edits) {
    // Edits address a cell by position in the freshly read tables, so they have to run before
    // mapping and interpretation see the text.
    for (const auto& [table, row, col, text] : edits) {
        if (table >= tables.size()) continue;
        auto& cells = tables[table].cells;
        if (row >= cells.size() || col >= cells[row].size()) continue;
        cells[row][col] = text;
    }
}

template <class List>
std::uint64_t count_severity(const List& list, Severity sev) {
    std::uint64_t count = 0;
    for (const auto& item : list)
        count += item.sev == sev;
    return count;
}

}  // namespace

ImportRun run_import(const model::Project& project, const ImportInput& input) {
    ImportRun run;
    std::vector<QuantityRow> rows;
    // A blank text counts as not supplied: no rows and no fatal message.
    if (!text::is_blank(input.quantities)) {
        auto file = read_quantities_csv(input.quantities);
        if (!file) {
            run.fatal = fatal_text(quantities_name, file.error());
        } else {
            rows = std::move(file->rows);
            for (auto& error : file->errors)
                run.read_errors.emplace_back(quantities_name, std::move(error));
        }
    }
    // Runs even with no rows, so the later steps have a plan to work on.
    run.plan = map_quantities(project, rows, input.profile);

    if (!text::is_blank(input.tables)) {
        auto file = read_tables_raw_csv(input.tables);
        if (!file) {
            run.fatal = fatal_text(tables_name, file.error());
        } else {
            for (auto& error : file->errors)
                run.read_errors.emplace_back(tables_name, std::move(error));
            apply_edits(file->tables, input.edits);
            run.maps =
                resolve_mappings(file->tables, input.maps, input.templates, project, input.profile);
            run.cell_issues =
                interpret_tables(project, input.profile, run.plan, file->tables, run.maps);
            // Moved last, since the mapping and the interpretation both still read these tables.
            run.tables = std::move(file->tables);
        }
    }

    auto checks = cross_check(project, run.plan);
    // Joined to the plan's issues before counting, so cross-check findings show up in the totals
    // below.
    run.plan.issues.insert(run.plan.issues.end(), std::make_move_iterator(checks.begin()),
                           std::make_move_iterator(checks.end()));
    run.changes = build_changes(project, run.plan);

    // Each read error counts as an error whatever its text: 2 plan errors, 1 cell error and 3 read
    // errors give 6. Notes enter neither total, and a fatal message is not counted.
    run.errors = count_severity(run.plan.issues, Severity::Error) +
                 count_severity(run.cell_issues, Severity::Error) + run.read_errors.size();
    run.warnings = count_severity(run.plan.issues, Severity::Warn) +
                   count_severity(run.cell_issues, Severity::Warn);
    return run;
}

}  // namespace zorv::cad_import
