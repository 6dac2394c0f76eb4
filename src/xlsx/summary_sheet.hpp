#pragma once
// The first sheet, "ملخص الكميات": the bill of quantities in five sections,
// then concrete by grade, steel by diameter and concrete by floor.
#include <optional>
#include <span>
#include <string_view>

#include "boq/summary_result.hpp"
#include "model/project.hpp"
#include "xlsx/formats.hpp"
#include "xlsx/workbook.hpp"

namespace zorv::xlsx {

inline constexpr std::string_view summary_sheet_name = "ملخص الكميات";

void write_summary_sheet(Workbook& workbook, const ExportFormats& formats,
                         const model::Project& project, const boq::SummaryResult& summary);

// One bill section from row `cursor`: its title, the column headers, a row
// per item with a description, then the total (when given) and one empty
// row. `cursor` ends on the row after that empty row.
void write_section(Sheet& sheet, const ExportFormats& formats, Row& cursor, std::string_view title,
                   std::span<const boq::BoqItem> items, std::optional<boq::NetGross> total);

}  // namespace zorv::xlsx
