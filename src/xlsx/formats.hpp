#pragma once
// The cell formats that both sheets of the workbook share.
#include <string_view>

#include "xlsx/workbook.hpp"

namespace zorv::xlsx {

struct ExportFormats {
    CellFormat sheet_title;    // sheet title, part titles of the priced bill
    CellFormat project_line;   // the project line under the title
    CellFormat col_header;     // column-header rows
    CellFormat section_title;  // section titles
    CellFormat cell_text;      // texts in table rows
    CellFormat cell_qty;       // m3, tonnes and every other unit; table values
    CellFormat cell_area;      // m2
    CellFormat cell_count;     // count units
    CellFormat cell_waste;     // waste rates, stored as fractions
    CellFormat total_label;    // labels of total rows
    CellFormat total_qty;      // numbers of total rows
    CellFormat cell_money;     // amounts of the priced bill
    CellFormat price_input;    // the unit-price cells to fill in
    CellFormat note_text;      // notes of the priced bill
};

ExportFormats make_formats(Workbook& workbook);

// The quantity format for a unit text, matched byte for byte.
const CellFormat& unit_num_format(const ExportFormats& formats, std::string_view unit);

}  // namespace zorv::xlsx
