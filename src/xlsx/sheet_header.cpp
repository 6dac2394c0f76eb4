/*
 * Puts the common heading on a sheet and tells the caller in which row its own content may start.
 */
#include "xlsx/sheet_header.hpp"

#include <utility>

#include "text/utf8.hpp"

namespace zorv::xlsx {

std::string project_line(const model::ProjectInfo& info) {
    std::string line = "المشروع: " + info.name;
    const std::pair<std::string_view, const std::string*> parties[] = {
        {"العميل", &info.client},        {"القسيمة", &info.plot_no}, {"المنطقة", &info.area},
        {"الاستشاري", &info.consultant}, {"التاريخ", &info.date},    {"المراجعة", &info.revision},
    };
    for (const auto& [label, value] : parties) {
        // A blank value is dropped together with its label and separator; the project name above
        // is written in any case.
        if (text::is_blank(*value)) continue;
        line += "   |   ";
        line += label;
        line += ": ";
        line += *value;
    }
    return line;
}

Row write_sheet_header(Sheet& sheet, const ExportFormats& formats, const model::ProjectInfo& info,
                       std::string_view subtitle) {
    sheet.right_to_left();
    sheet.text(1, col::A, "ZORV | ZORV — " + std::string(subtitle), formats.sheet_title);
    sheet.text(2, col::A, project_line(info), formats.project_line);
    // Rows 1 and 2 are taken and row 3 stays empty as a gap.
    return 4;
}

}  // namespace zorv::xlsx
