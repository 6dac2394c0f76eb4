#pragma once
// Reading schedule tables: their data rows, the unit of their plain numbers
// and the cell readers, each of which records its own cell issues.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cad_import/cad_text.hpp"
#include "cad_import/records.hpp"
#include "model/bar_sets.hpp"

namespace zorv::cad_import {

struct DataCell {
    std::size_t col = 0;
    Role role = Role::Ignore;
    std::string_view text;  // untrimmed, inside the table's cells
};

struct DataRow {
    std::size_t row = 0;
    std::vector<DataCell> cells;

    // The first cell of a role; later cells of the same role are not read.
    const DataCell* first(Role role) const;
};

// What the readers of one table share.
struct CellContext {
    std::vector<double> dias;                                 // the bar table's diameters
    std::vector<std::pair<std::size_t, double>> col_factors;  // column, factor to metres
    std::vector<CellIssue>* issues = nullptr;
    std::uint64_t table = 0;

    void record(std::size_t row, std::optional<std::size_t> col, Severity sev,
                std::string message) const;
    double factor_of(std::size_t col) const;
};

// The first row after the heading rows; none when a heading row is the last
// possible index.
std::optional<std::size_t> first_data_row(const TableMapping& mapping);
std::vector<DataRow> data_rows(const Cells& cells, const TableMapping& mapping);
std::vector<double> column_numbers(const Cells& cells, std::size_t first, std::size_t column);
void column_unit_factors(CellContext& context, const Cells& cells, const TableMapping& mapping);

std::optional<RebarSpec> rebar_cell(const CellContext& context, std::size_t row, std::size_t col,
                                    std::string_view text);
std::optional<double> number_cell(const CellContext& context, std::size_t row, std::size_t col,
                                  std::string_view text);
std::pair<std::optional<double>, std::optional<double>> section_cell(const CellContext& context,
                                                                     const DataRow& row);
model::Mesh mesh_cell(const CellContext& context, std::size_t row, std::size_t col,
                      std::string_view text);

}  // namespace zorv::cad_import
