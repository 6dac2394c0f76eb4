#pragma once
// The second sheet, "جدول التسعير": the priced bill with a yellow unit-price
// cell on every line and formulas for every amount, so that a price typed in
// Excel carries through to the section, summary and part totals.
#include <string_view>

#include "boq/pricing_result.hpp"
#include "model/project.hpp"
#include "xlsx/formats.hpp"
#include "xlsx/workbook.hpp"

namespace zorv::xlsx {

inline constexpr std::string_view priced_sheet_name = "جدول التسعير";

void write_priced_sheet(Workbook& workbook, const ExportFormats& formats,
                        const model::ProjectInfo& info, const boq::PricingResult& pricing);

}  // namespace zorv::xlsx
