#pragma once
#include <string>
#include <string_view>

#include "model/project.hpp"
#include "xlsx/formats.hpp"
#include "xlsx/workbook.hpp"

namespace zorv::xlsx {

// "المشروع: {name}", then each party field that is not blank, untrimmed,
// in a fixed order, joined by "   |   ".
std::string project_line(const model::ProjectInfo& info);

// Turns the sheet right to left and writes the title (A1) and the project
// line (A2). The answer is the row where the sheet's content begins.
Row write_sheet_header(Sheet& sheet, const ExportFormats& formats, const model::ProjectInfo& info,
                       std::string_view subtitle);

}  // namespace zorv::xlsx
