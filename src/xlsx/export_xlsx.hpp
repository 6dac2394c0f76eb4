#pragma once
#include <expected>
#include <filesystem>
#include <string>

#include "boq/calculation.hpp"
#include "model/project.hpp"

namespace zorv::xlsx {

// Writes the two-sheet workbook of one calculation of the project to
// `target`: "ملخص الكميات", the bill of quantities with its tables, and
// "جدول التسعير", the priced bill. The workbook is written beside the target
// under a new name and then moved over it, so the target changes only when
// a whole workbook is there to replace it, and a failure leaves no file
// behind. The error is libxlsxwriter's text when a sheet cannot be built,
// otherwise the Arabic save message with the system's text.
[[nodiscard]] std::expected<void, std::string> export_xlsx(const model::Project& project,
                                                           const boq::Calculation& calculation,
                                                           const std::filesystem::path& target);

}  // namespace zorv::xlsx
