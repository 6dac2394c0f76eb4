/*
 * Turns the raw cells of one schedule table into typed values in metres and bar specs, with
 * problems recorded against the cell they came from. A table is first reduced to its data rows,
 * and column_unit_factors stores a factor per plain-number column in the shared CellContext. The
 * cell readers then use that context, so the factors must be set before number_cell runs, or
 * values stay unscaled. A reader that cannot use a cell records an error and gives back an empty
 * value, so the caller can go on with the rest of the row.
 */
#include "cad_import/schedule_cells.hpp"

#include <algorithm>
#include <limits>

#include "cad_import/table_roles.hpp"
#include "text/message_fill.hpp"
#include "text/utf8.hpp"

namespace zorv::cad_import {

const DataCell* DataRow::first(Role role) const {
    for (const auto& cell : cells)
        if (cell.role == role) return &cell;
    return nullptr;
}

// Const because it changes the list behind the issues pointer, not the context; that pointer must
// be set before a reader is called. An empty column marks an issue of the whole row.
void CellContext::record(std::size_t row, std::optional<std::size_t> col, Severity sev,
                         std::string message) const {
    std::optional<std::uint64_t> column;
    if (col) column = *col;
    issues->push_back({table, row, column, sev, std::move(message)});
}

double CellContext::factor_of(std::size_t col) const {
    for (const auto& [column, factor] : col_factors)
        if (column == col) return factor;
    // A column without a factor, such as one with no readable number, is taken as metres already.
    return 1;
}

// The lower of the two heading rows decides: header 2 with sub row 3 gives 4. Without the limit
// check the addition would wrap to 0 and headings would be read as data.
std::optional<std::size_t> first_data_row(const TableMapping& mapping) {
    const std::uint64_t last = std::max(mapping.header_row, mapping.sub_row.value_or(0));
    if (last >= std::numeric_limits<std::size_t>::max()) return std::nullopt;
    return static_cast<std::size_t>(last) + 1;
}

// The cells returned hold views into the table's text, so the table must outlive them and stay
// unedited. Rows may be shorter or longer than the role list; the overlap is read. Rows left with
// no usable cell are dropped, which is why each row carries its own index in the table.
std::vector<DataRow> data_rows(const Cells& cells, const TableMapping& mapping) {
    std::vector<DataRow> rows;
    const auto first = first_data_row(mapping);
    if (!first) return rows;
    for (std::size_t r = *first; r < cells.size(); ++r) {
        DataRow row{r, {}};
        for (std::size_t c = 0; c < cells[r].size() && c < mapping.roles.size(); ++c) {
            const Role role = mapping.roles[c];
            if (role == Role::Ignore || is_empty_cell(cells[r][c])) continue;
            row.cells.push_back({c, role, cells[r][c]});
        }
        if (!row.cells.empty()) rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<double> column_numbers(const Cells& cells, std::size_t first, std::size_t column) {
    std::vector<double> numbers;
    for (std::size_t r = first; r < cells.size(); ++r) {
        if (column >= cells[r].size()) continue;
        // Text that is not a number is skipped without an issue here; number_cell reports it when
        // the cell is really read.
        if (const auto value = parse_finite_cad_number(cells[r][column])) numbers.push_back(*value);
    }
    return numbers;
}

// Guesses the unit of the plain dimensions. A column with a value of 5 or more is taken as not in
// metres, and the smallest value across such columns picks one unit for them all. Columns of 30
// and 60 have a least value of 30, so the factor is 0.01 and they become 0.3 and 0.6; with 300 and
// 600 it is 0.001, giving the same sizes. A column holding 0.3 keeps factor 1 beside them.
void column_unit_factors(CellContext& context, const Cells& cells, const TableMapping& mapping) {
    context.col_factors.clear();
    const auto first = first_data_row(mapping);
    if (!first) return;
    struct Column {
        std::size_t index;
        std::vector<double> numbers;
        bool small;
    };
    std::vector<Column> columns;
    double least = std::numeric_limits<double>::infinity();
    for (std::size_t c = 0; c < mapping.roles.size(); ++c) {
        const Role role = mapping.roles[c];
        if (role != Role::Width && role != Role::Depth && role != Role::Length) continue;
        auto numbers = column_numbers(cells, *first, c);
        if (numbers.empty()) continue;
        const bool small =
            std::any_of(numbers.begin(), numbers.end(), [](double v) { return v >= 5; });
        // Every number of such a column takes part, including those below 5.
        if (small)
            for (const double v : numbers)
                least = std::min(least, v);
        columns.push_back({c, std::move(numbers), small});
    }
    const bool centimetres = least < 100;
    bool scaled = false;
    for (const auto& column : columns) {
        scaled = scaled || column.small;
        context.col_factors.emplace_back(column.index,
                                         column.small ? (centimetres ? 0.01 : 0.001) : 1.0);
    }
    // One note on the heading row tells the user which unit was assumed, rather than one per cell.
    if (scaled)
        context.record(static_cast<std::size_t>(mapping.header_row), std::nullopt, Severity::Note,
                       text::fill("الأبعاد المكتوبة كأرقام مفردة اعتُبرت {}",
                                  {centimetres ? "بالسنتيمتر" : "بالمليمتر"}));
}

// Only text that cannot be parsed gives an empty result. An unlisted diameter or a spacing outside
// 50 to 400 is a warning, and the spec is still returned for use.
std::optional<RebarSpec> rebar_cell(const CellContext& context, std::size_t row, std::size_t col,
                                    std::string_view text) {
    auto spec = parse_rebar(text);
    if (!spec) {
        context.record(row, col, Severity::Error, std::move(spec.error()));
        return std::nullopt;
    }
    if (std::find(context.dias.begin(), context.dias.end(), spec->dia) == context.dias.end())
        context.record(
            row, col, Severity::Warn,
            text::fill("القطر {} غير موجود في جدول الأوزان", {text::shortest_plain(spec->dia)}));
    if (spec->spacing && (*spec->spacing < 50 || *spec->spacing > 400))
        context.record(
            row, col, Severity::Warn,
            text::fill("تباعد غير معتاد: {} مم", {text::shortest_plain(*spec->spacing)}));
    for (const auto& note : spec->notes)
        context.record(row, col, Severity::Note, note);
    return std::move(*spec);
}

std::optional<double> number_cell(const CellContext& context, std::size_t row, std::size_t col,
                                  std::string_view text) {
    const auto value = parse_finite_cad_number(text);
    if (!value) {
        context.record(row, col, Severity::Error, value.error());
        return std::nullopt;
    }
    // Rounded after scaling, so the multiplication leaves no stray binary digits in the stored
    // size.
    return round6(*value * context.factor_of(col));
}

// A Size cell wins over separate Width and Depth cells. When it is present but unreadable the
// result is empty and the separate cells are not tried. Otherwise each half is read alone, so one
// may be missing.
std::pair<std::optional<double>, std::optional<double>> section_cell(const CellContext& context,
                                                                     const DataRow& row) {
    if (const auto* size = row.first(Role::Size)) {
        const auto section = parse_section(size->text);
        if (!section) {
            context.record(row.row, size->col, Severity::Error, section.error());
            return {};
        }
        if (section->width < 0.1 || section->depth > 3)
            context.record(
                row.row, size->col, Severity::Warn,
                text::fill("قطاع غير معتاد: {} × {} م", {text::shortest_plain(section->width),
                                                         text::shortest_plain(section->depth)}));
        return {section->width, section->depth};
    }
    std::pair<std::optional<double>, std::optional<double>> result;
    if (const auto* width = row.first(Role::Width))
        result.first = number_cell(context, row.row, width->col, width->text);
    if (const auto* depth = row.first(Role::Depth))
        result.second = number_cell(context, row.row, depth->col, depth->text);
    return result;
}

// Failure gives a default Mesh rather than an empty optional, so callers cannot tell it from a
// mesh by presence alone. A count without spacing is not enough for a mesh and is recorded as an
// error.
model::Mesh mesh_cell(const CellContext& context, std::size_t row, std::size_t col,
                      std::string_view text) {
    const auto spec = rebar_cell(context, row, col, text);
    if (!spec) return {};
    if (!spec->spacing) {
        context.record(row, col, Severity::Error,
                       text::fill("فرش القاعدة يحتاج تباعد (مثل Ø12@150): «{}»", {text}));
        return {};
    }
    return {spec->dia, spec->spacing};
}

}  // namespace zorv::cad_import
