/*
 * Runs the export as a chain of steps, each of which can end it with a message: reserve a file
 * beside the target, build both sheets, save, then move the file over the target.
 */
#include "xlsx/export_xlsx.hpp"

#include "platform/replacing_file.hpp"
#include "xlsx/formats.hpp"
#include "xlsx/priced_sheet.hpp"
#include "xlsx/summary_sheet.hpp"
#include "xlsx/workbook.hpp"

namespace zorv::xlsx {
namespace {

constexpr const char* save_failed = "تعذّر حفظ الملف: ";
constexpr const char* replace_failed = "تعذّر حفظ الملف (هل هو مفتوح في Excel؟): ";

}  // namespace

std::expected<void, std::string> export_xlsx(const model::Project& project,
                                             const boq::Calculation& calculation,
                                             const std::filesystem::path& target) {
    // Declared before the workbook, so on an early return it is destroyed after the workbook.
    auto file = platform::ReplacingFile::create_beside(target, ".xlsx");
    if (!file) return std::unexpected(save_failed + file.error());

    Workbook workbook(file->path());
    const ExportFormats formats = make_formats(workbook);
    write_summary_sheet(workbook, formats, project, calculation.summary);
    write_priced_sheet(workbook, formats, project.info, calculation.pricing);
    // The sheet writers return nothing, so a refusal met while building is asked for here, once
    // for both sheets and before anything is saved.
    if (const auto& refused = workbook.first_error()) return std::unexpected(*refused);

    if (auto saved = workbook.save(); !saved) return std::unexpected(save_failed + saved.error());
    if (auto moved = file->replace_target(); !moved)
        return std::unexpected(replace_failed + moved.error());
    return {};
}

}  // namespace zorv::xlsx
