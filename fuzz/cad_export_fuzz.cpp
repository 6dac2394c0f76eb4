// The two CSV files of a CAD export, through the way they travel: to the page
// in the export's JSON, back in an import's input, read and applied to a
// project. An input is quantities.csv, then, after the first NUL byte,
// tables_raw.csv. Besides not crashing:
// - both texts come back from the export's JSON byte for byte;
// - every record of quantities.csv after the header is a row or an error,
//   in the order of the records;
// - every table read is a rectangle within the bounds, starting at a row and
//   at a column that hold text;
// - the run's counts agree with its entries, and its JSON is one object of
//   valid UTF-8;
// - the project an applied import gives writes, reads back and writes again
//   to the same bytes.
#include <algorithm>
#include <string>

#include "cad_import/apply_plan.hpp"
#include "cad_import/csv.hpp"
#include "cad_import/records_json.hpp"
#include "cad_import/run.hpp"
#include "check.hpp"
#include "json/value.hpp"
#include "json_check.hpp"
#include "model/project_json.hpp"
#include "text/utf8.hpp"

using namespace zorv;
using namespace zorv::cad_import;

namespace {

// Two floors the export's names map to, and typed rows an import must keep.
model::Project two_floor_project() {
    model::Project project;
    project.info.floor_data = {{"الأرضي", 100, 3, ""}, {"الأول", std::nullopt, 3.1, ""}};
    model::Blockwork typed;
    typed.floor = "الأرضي";
    typed.length = 10;
    project.blockwork = {typed};
    return project;
}

const model::Project project = two_floor_project();

void check_export_json(const ImportInput& input) {
    const std::string written =
        write_cad_export(CadExport{"/cad/P1", "P1", 0, input.quantities, input.tables});
    fuzz::check_json_object(written, "the export's JSON is one object of valid UTF-8");
    const auto value = json::parse_value(written);
    const json::Value* quantities = value->find("quantities");
    const json::Value* tables = value->find("tables");
    fuzz::check(quantities && quantities->as_string() == input.quantities && tables &&
                    tables->as_string() == input.tables,
                "the export's texts come back byte for byte", written);
}

void check_quantities(std::string_view text) {
    const auto file = read_quantities_csv(text);
    if (!file) return;
    const std::size_t records = split_csv_records(text).records.size();
    fuzz::check(file->rows.size() + file->errors.size() + 1 == records,
                "every record after the header is a row or an error");
    std::vector<std::uint64_t> lines;
    for (const auto& row : file->rows)
        lines.push_back(row.line);
    for (const auto& error : file->errors)
        lines.push_back(error.line);
    std::sort(lines.begin(), lines.end());
    for (std::size_t i = 0; i < lines.size(); ++i)
        fuzz::check(lines[i] == i + 2, "rows and errors name each record once");
}

bool has_text(const std::string& cell) {
    return !cell.empty();
}

void check_tables(const std::vector<RawTable>& tables) {
    std::uint64_t total = 0;
    for (const auto& table : tables) {
        const auto& cells = table.cells;
        if (cells.empty()) continue;
        const std::size_t width = cells.front().size();
        for (const auto& row : cells)
            fuzz::check(row.size() == width, "a table is a rectangle");
        fuzz::check(cells.size() * width <= max_table_cells, "a table keeps within its bound");
        total += cells.size() * width;
        fuzz::check(std::any_of(cells.front().begin(), cells.front().end(), has_text),
                    "a table's first row holds text");
        fuzz::check(std::any_of(cells.begin(), cells.end(),
                                [](const auto& row) { return has_text(row.front()); }),
                    "a table's first column holds text");
    }
    fuzz::check(total <= max_total_cells, "the tables keep within their bound");
}

template <class List>
std::uint64_t count_of(const List& list, Severity sev) {
    return static_cast<std::uint64_t>(std::count_if(
        list.begin(), list.end(), [sev](const auto& item) { return item.sev == sev; }));
}

void check_run(const ImportInput& input) {
    const ImportRun run = run_import(project, input);
    fuzz::check(run.errors == count_of(run.plan.issues, Severity::Error) +
                                  count_of(run.cell_issues, Severity::Error) +
                                  run.read_errors.size(),
                "the error count agrees with the entries");
    fuzz::check(run.warnings == count_of(run.plan.issues, Severity::Warn) +
                                    count_of(run.cell_issues, Severity::Warn),
                "the warning count agrees with the entries");
    for (const auto& issue : run.cell_issues)
        fuzz::check(issue.table < run.tables.size() || issue.table == no_table,
                    "a cell issue names a table or none");
    check_tables(run.tables);
    fuzz::check_json_object(write_import_run(run), "the run's JSON is one object of valid UTF-8");
    if (run.fatal) return;

    model::Project applied = project;
    apply_plan(applied, run.plan);
    const std::string written = model::write_project(applied);
    const auto again = model::read_project_text(written);
    fuzz::check(again.has_value(), "an applied import reads back", again ? "" : again.error());
    fuzz::check(model::write_project(*again) == written, "and writes the same bytes", written);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::as_text(data, size);
    // The export is read only when it is UTF-8, and reaches the import as
    // JSON text.
    if (!text::is_valid_utf8(input)) return 0;
    const auto nul = input.find('\0');
    ImportInput import;
    import.quantities = input.substr(0, nul);
    if (nul != std::string_view::npos) import.tables = input.substr(nul + 1);

    check_export_json(import);
    check_quantities(import.quantities);
    check_run(import);
    return 0;
}
