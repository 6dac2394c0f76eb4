/*
 * Writes the priced bill from top to bottom, with one cursor row that the writing steps share and
 * move on. Each section leaves behind a record with the address of its total cell. The price
 * summary turns these records into references, so it has to come after all the sections; the notes
 * close the sheet.
 */
#include "xlsx/priced_sheet.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "json/number_form.hpp"
#include "xlsx/sheet_header.hpp"

namespace zorv::xlsx {
namespace {

// A written section as the price summary refers to it.
struct PriceSummaryRow {
    std::string title;
    std::string cell;  // its total, "F{n}"
    // The section's own number, repeated in the first column of the summary.
    std::uint32_t no = 0;
    // Decides under which part's total the section is listed and summed.
    std::uint8_t part = 1;
};

// One part of the bill: the number its sections are matched by, its heading, and the label of its
// total in the summary.
struct PartTexts {
    std::uint8_t part;
    std::string_view title;
    std::string_view total_label;
};

// This order is followed by both the bill and the summary. A section whose part is not listed here
// is not written.
constexpr std::array<PartTexts, 2> parts = {{
    {1, "الجزء الأول: جدول الكميات — بنود الأعمال (توريد وتنفيذ)",
     "إجمالي الجزء الأول — بنود الأعمال"},
    {2, "الجزء الثاني: كميات المواد للتوريد (للاسترشاد — لا تُضاف لإجمالي الجزء الأول)",
     "إجمالي الجزء الثاني — توريد المواد (منفصل)"},
}};

std::string row_text(Row row) {
    std::string text;
    json::append_unsigned(text, row);
    return text;
}

// =IF(E{n}="","",D{n}*E{n}): empty until the line has a price.
std::string line_total_formula(Row row) {
    const std::string n = row_text(row);
    return "=IF(E" + n + "=\"\",\"\",D" + n + "*E" + n + ")";
}

// Keeps references, so the sheet and the formats must outlive it. One object serves one write: the
// summary records are not cleared, and a second call would list the earlier sections again.
class PricedSheetWriter {
  public:
    PricedSheetWriter(Sheet& sheet, const ExportFormats& formats, const CellFormat& total_money)
        : sheet_(sheet), formats_(formats), total_money_(total_money) {}

    void write(const boq::PricingResult& pricing, Row cursor) {
        cursor_ = cursor;
        for (const auto& part : parts) {
            sheet_.text(cursor_, col::A, part.title, formats_.sheet_title);
            // Steps past the title and leaves one empty row.
            cursor_ += 2;
            for (const auto& section : pricing.sections)
                if (section.part == part.part && section.no != 0) write_section(section);
        }
        write_price_summary();
        write_notes(pricing.notes);
    }

  private:
    void write_section(const boq::PricedSection& section) {
        std::string heading;
        json::append_unsigned(heading, section.no);
        heading += ". ";
        heading += section.title;
        sheet_.text(cursor_++, col::A, heading, formats_.section_title);
        constexpr std::array<std::string_view, 6> headers = {"البند",  "الوصف",      "الوحدة",
                                                             "الكمية", "سعر الوحدة", "الإجمالي"};
        for (std::size_t i = 0; i < headers.size(); ++i)
            sheet_.text(cursor_, static_cast<Column>(i), headers[i], formats_.col_header);
        ++cursor_;

        const Row first = cursor_;
        for (const auto& line : section.lines) {
            // Put as a negation so that a NaN quantity is skipped as well as zero and negative
            // ones. A skipped line takes no row, which keeps the lines of a section contiguous.
            if (!(line.qty > 0)) continue;
            sheet_.text(cursor_, col::A, line.code, formats_.cell_text);
            sheet_.text(cursor_, col::B, line.desc, formats_.cell_text);
            sheet_.text(cursor_, col::C, line.unit, formats_.cell_text);
            sheet_.number(cursor_, col::D, line.qty, unit_num_format(formats_, line.unit));
            // A missing price leaves an empty input cell, not a zero, so the line's formula shows
            // nothing instead of 0.00. SUM ignores such text in the cells it covers, so unpriced
            // lines do not upset the totals.
            if (line.price)
                sheet_.number(cursor_, col::E, *line.price, formats_.price_input);
            else
                sheet_.blank(cursor_, col::E, formats_.price_input);
            sheet_.formula(cursor_, col::F, line_total_formula(cursor_), formats_.cell_money,
                           line.total);
            ++cursor_;
        }
        const Row total = cursor_;
        sheet_.text(total, col::B, "إجمالي " + section.title, formats_.total_label);
        sheet_.formula(total, col::F, "=SUM(F" + row_text(first) + ":F" + row_text(total - 1) + ")",
                       total_money_);
        // A total in row 20 is recorded as F20. Only written sections get here, so one that was
        // left out of the bill is missing from the summary too.
        summary_.push_back({section.title, cell_ref(col::F, total), section.no, section.part});
        // Leaves one empty row below the total.
        cursor_ = total + 2;
    }

    void write_price_summary() {
        sheet_.text(cursor_++, col::A, "ملخص الأسعار", formats_.section_title);
        sheet_.text(cursor_, col::A, "م", formats_.col_header);
        sheet_.text(cursor_, col::B, "القسم", formats_.col_header);
        for (const Column empty : {col::C, col::D, col::E})
            sheet_.blank(cursor_, empty, formats_.col_header);
        sheet_.text(cursor_, col::F, "الإجمالي", formats_.col_header);
        ++cursor_;
        for (const auto& part : parts) {
            // Collects the part's section totals for its own total: F11 and F20 become
            // =SUM(F11,F20). The cells named are those in the bill, not their copies in the
            // summary.
            std::string cells;
            for (const auto& row : summary_) {
                if (row.part != part.part) continue;
                sheet_.number(cursor_, col::A, row.no, formats_.cell_text);
                sheet_.text(cursor_, col::B, row.title, formats_.cell_text);
                sheet_.formula(cursor_, col::F, "=" + row.cell, formats_.cell_money);
                ++cursor_;
                if (!cells.empty()) cells += ',';
                cells += row.cell;
            }
            sheet_.text(cursor_, col::B, part.total_label, formats_.total_label);
            // SUM needs at least one argument, so a part without sections gets =0.
            sheet_.formula(cursor_, col::F, cells.empty() ? "=0" : "=SUM(" + cells + ")",
                           total_money_);
            ++cursor_;
        }
        ++cursor_;
    }

    // Has to be the last step, as the cursor is not moved past the closing signature row.
    void write_notes(const std::vector<std::string>& notes) {
        sheet_.text(cursor_++, col::A, "ملاحظات وشروط عامة", formats_.section_title);
        for (const auto& note : notes)
            sheet_.merged_text(cursor_++, col::A, col::F, note, formats_.note_text);
        sheet_.merged_text(cursor_, col::A, col::F,
                           "اسم المسعّر / الشركة: ..............................      "
                           "التوقيع: ....................      التاريخ: ....................",
                           formats_.note_text);
    }

    Sheet& sheet_;
    const ExportFormats& formats_;
    const CellFormat& total_money_;
    // The next row to write. Rows count from 1 as in Excel, so the number goes into formulas
    // unchanged.
    Row cursor_ = 0;
    // Filled by write_section and read by write_price_summary.
    std::vector<PriceSummaryRow> summary_;
};

}  // namespace

void write_priced_sheet(Workbook& workbook, const ExportFormats& formats,
                        const model::ProjectInfo& info, const boq::PricingResult& pricing) {
    // Starts from the style of the shared total format, so a change to its fill or border carries
    // over here; only the number format differs, with two decimals instead of three.
    CellStyle money_total = formats.total_qty.style();
    money_total.num_format = "#,##0.00";
    const CellFormat total_money = workbook.add_format(money_total);

    Sheet sheet = workbook.add_sheet(priced_sheet_name);
    const Row content =
        write_sheet_header(sheet, formats, info, "جدول كميات للتسعير — أعمال الهيكل الأسود");
    // The index serves as the column, so the widths run from A to F.
    const double widths[] = {8, 52, 9, 15, 15, 18};
    for (std::size_t i = 0; i < std::size(widths); ++i)
        sheet.column_width(static_cast<Column>(i), widths[i]);
    sheet.text(content, col::A,
               "سعر الوحدة (الخانات الصفراء) يمكن تعديله في Excel — الإجماليات معادلات تتحدث "
               "تلقائياً.",
               formats.note_text);
    // The hint above takes the first content row: with 4 from the header, the bill starts in row
    // 6.
    PricedSheetWriter(sheet, formats, total_money).write(pricing, content + 2);
}

}  // namespace zorv::xlsx
