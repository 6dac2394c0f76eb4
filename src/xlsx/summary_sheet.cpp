/*
 * Lays the bill of quantities out on one worksheet, top to bottom, from totals that arrive already
 * computed; nothing is summed here. One row cursor passes by reference through the block writers,
 * and each moves it past its own rows, so the order of the calls is the order on the sheet.
 * Columns are fixed from A on, except in the steel table, whose width follows the project's list
 * of bar diameters. Refused writes do not surface here: the sheet skips whatever follows them and
 * the workbook keeps the error.
 */
#include "xlsx/summary_sheet.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "text/message_fill.hpp"
#include "xlsx/sheet_header.hpp"

namespace zorv::xlsx {
namespace {

// Labels go to column A onwards in array order. Callers spell out N because it cannot be deduced
// from a braced list. A list longer than N does not compile, but a shorter one compiles and writes
// empty headers at the end.
template <std::size_t N>
void write_headers(Sheet& sheet, const ExportFormats& formats, Row row,
                   const std::array<std::string_view, N>& headers) {
    for (std::size_t i = 0; i < N; ++i)
        sheet.text(row, static_cast<Column>(i), headers[i], formats.col_header);
}

// The column `offset` places after `first`. Past the last column a sheet can
// have it stays out of range, so the write is refused rather than wrapped
// onto a column on the left.
Column column_after(Column first, std::size_t offset) {
    constexpr std::size_t last = std::numeric_limits<Column>::max();
    // From B, an offset of 3 gives E. An offset of 65535 would make 65536, which wraps to 0,
    // column A, in 16 bits; capped at 65535 it lies beyond Excel's 16384 columns and is refused.
    return static_cast<Column>(std::min<std::size_t>(first + offset, last));
}

void write_by_grade(Sheet& sheet, const ExportFormats& formats, Row& cursor,
                    const boq::SummaryResult& summary) {
    sheet.text(cursor++, col::A, "6. الخرسانة حسب الرتبة ونوع الأسمنت (شاملة الهالك، م3)",
               formats.section_title);
    // The header order (total, sulphate resisting, ordinary) has to match the B, C and D writes in
    // the loop.
    write_headers<4>(sheet, formats, cursor++, {"الرتبة", "الإجمالي", "مقاوم للكبريتات", "عادي"});
    for (const auto& grade : summary.by_grade) {
        sheet.text(cursor, col::A, grade.grade, formats.cell_text);
        sheet.number(cursor, col::B, grade.total, formats.cell_qty);
        sheet.number(cursor, col::C, grade.sr, formats.cell_qty);
        sheet.number(cursor, col::D, grade.opc, formats.cell_qty);
        ++cursor;
    }
    sheet.text(cursor, col::A, "الإجمالي", formats.total_label);
    // These totals are placed by position alone, so by_grade_total must keep the same order as the
    // headers above.
    for (std::size_t i = 0; i < summary.by_grade_total.size(); ++i)
        sheet.number(cursor, column_after(col::B, i), summary.by_grade_total[i], formats.total_qty);
    // With the totals in row 20 the cursor moves to 22, which leaves row 21 empty before the next
    // title.
    cursor += 2;
}

// The rows of figures carry no diameters of their own. Each vector of values must therefore follow
// the order and length of `rebar`; a longer one would run into the two columns after the
// diameters.
void write_by_diameter(Sheet& sheet, const ExportFormats& formats, Row& cursor,
                       const std::vector<model::RebarWeight>& rebar,
                       const boq::SummaryResult& summary) {
    // Both columns move with the number of diameters: three of them take B to D, so the unassigned
    // steel lands in E and the total in F.
    const Column unassigned = column_after(col::B, rebar.size());
    const Column total = column_after(col::B, rebar.size() + 1);
    const auto write_numbers = [&](Row row, const std::vector<double>& values,
                                   const CellFormat& format) {
        for (std::size_t i = 0; i < values.size(); ++i)
            sheet.number(row, column_after(col::B, i), values[i], format);
    };

    sheet.text(cursor++, col::A, "7. حديد التسليح حسب القطر (طن صافي)", formats.section_title);
    sheet.text(cursor, col::A, "العنصر", formats.col_header);
    for (std::size_t i = 0; i < rebar.size(); ++i) {
        std::string header = "Ø";
        text::append_shortest_plain(header, rebar[i].first);
        sheet.text(cursor, column_after(col::B, i), header, formats.col_header);
    }
    sheet.text(cursor, unassigned, "غير موزع", formats.col_header);
    sheet.text(cursor, total, "الإجمالي", formats.col_header);
    ++cursor;
    for (const auto& element : summary.by_dia) {
        sheet.text(cursor, col::A, element.element, formats.cell_text);
        write_numbers(cursor, element.by_dia, formats.cell_qty);
        sheet.number(cursor, unassigned, element.unassigned, formats.cell_qty);
        sheet.number(cursor, total, element.total, formats.total_qty);
        ++cursor;
    }
    // Neither of the two total rows writes a cell in the unassigned column, so it stays empty
    // there.
    sheet.text(cursor, col::A, "الإجمالي الصافي", formats.total_label);
    write_numbers(cursor, summary.by_dia_net, formats.total_qty);
    sheet.number(cursor, total, summary.by_dia_net_total, formats.total_qty);
    ++cursor;
    sheet.text(cursor, col::A, "الإجمالي مع الهالك", formats.total_label);
    write_numbers(cursor, summary.by_dia_gross, formats.total_qty);
    sheet.number(cursor, total, summary.by_dia_gross_total, formats.total_qty);
    cursor += 2;
}

// The last block on the sheet: it has no total row and adds no gap, so the cursor stops directly
// below the last floor.
void write_by_floor(Sheet& sheet, const ExportFormats& formats, Row& cursor,
                    const boq::SummaryResult& summary) {
    sheet.text(cursor++, col::A, "8. الخرسانة المسلحة حسب الدور (م3 صافي)", formats.section_title);
    write_headers<7>(sheet, formats, cursor++,
                     {"الدور", "الأعمدة", "البلاطات", "الكمرات", "السلالم", "متنوعة", "الإجمالي"});
    for (const auto& floor : summary.by_floor) {
        sheet.text(cursor, col::A, floor.floor, formats.cell_text);
        sheet.number(cursor, col::B, floor.columns, formats.cell_qty);
        sheet.number(cursor, col::C, floor.slabs, formats.cell_qty);
        sheet.number(cursor, col::D, floor.beams, formats.cell_qty);
        sheet.number(cursor, col::E, floor.stairs, formats.cell_qty);
        sheet.number(cursor, col::F, floor.misc, formats.cell_qty);
        sheet.number(cursor, col::G, floor.total, formats.total_qty);
        ++cursor;
    }
}

}  // namespace

void write_section(Sheet& sheet, const ExportFormats& formats, Row& cursor, std::string_view title,
                   std::span<const boq::BoqItem> items, std::optional<boq::NetGross> total) {
    sheet.text(cursor++, col::A, title, formats.section_title);
    write_headers<8>(sheet, formats, cursor++,
                     {"البند", "الوصف", "الوحدة", "الكمية الصافية", "الهالك", "الكمية الإجمالية",
                      "الرتبة", "نوع الأسمنت"});
    for (const auto& item : items) {
        // A skipped item takes no row, so the table has no holes. The total is passed in ready
        // made and does not change with it.
        if (item.desc.empty()) continue;
        // The unit decides the number format of net and gross alike; waste has a format of its
        // own.
        const CellFormat& quantity = unit_num_format(formats, item.unit);
        sheet.text(cursor, col::A, item.code, formats.cell_text);
        sheet.text(cursor, col::B, item.desc, formats.cell_text);
        sheet.text(cursor, col::C, item.unit, formats.cell_text);
        sheet.number(cursor, col::D, item.net, quantity);
        sheet.number(cursor, col::E, item.waste, formats.cell_waste);
        sheet.number(cursor, col::F, item.gross, quantity);
        sheet.text(cursor, col::G, item.grade, formats.cell_text);
        sheet.text(cursor, col::H, item.cement, formats.cell_text);
        ++cursor;
    }
    // Index 0 is the net figure and index 1 the gross one, each put under its own header. The
    // waste column gets no total.
    if (total) {
        sheet.text(cursor, col::B, "الإجمالي", formats.total_label);
        sheet.number(cursor, col::D, (*total)[0], formats.total_qty);
        sheet.number(cursor, col::F, (*total)[1], formats.total_qty);
        ++cursor;
    }
    // Starting at row 4 with two items and a total: title 4, headers 5, items 6 and 7, total 8,
    // empty row 9, and the cursor ends on 10. Without a total it ends on 9.
    ++cursor;
}

void write_summary_sheet(Workbook& workbook, const ExportFormats& formats,
                         const model::Project& project, const boq::SummaryResult& summary) {
    Sheet sheet = workbook.add_sheet(summary_sheet_name);
    Row cursor =
        write_sheet_header(sheet, formats, project.info, "ملخص الكميات (BOQ) — الهيكل الأسود");
    // Widths for A to H, the eight columns of a bill section, with the wide one for the
    // description in B. The tables further down share them, and steel columns past H keep the
    // default width.
    const double widths[] = {8, 46, 9, 15, 9, 16, 9, 18};
    for (std::size_t i = 0; i < std::size(widths); ++i)
        sheet.column_width(static_cast<Column>(i), widths[i]);

    write_section(sheet, formats, cursor, "1. أعمال الحفر والردم", summary.earth, std::nullopt);
    write_section(sheet, formats, cursor, "2. الخرسانة العادية", summary.plain,
                  summary.plain_total);
    write_section(sheet, formats, cursor, "3. الخرسانة المسلحة", summary.rc, summary.rc_total);
    // Section 3 has already left its empty row, so the combined concrete total stands apart, in
    // the same columns as the section totals.
    sheet.text(cursor, col::B, "إجمالي الخرسانة (عادية + مسلحة)", formats.total_label);
    sheet.number(cursor, col::D, summary.concrete_total[0], formats.total_qty);
    sheet.number(cursor, col::F, summary.concrete_total[1], formats.total_qty);
    cursor += 2;
    write_section(sheet, formats, cursor, "4. حديد التسليح (طن)", summary.steel,
                  summary.steel_total);
    // A section takes one contiguous span, so blocks and mortar are joined in a copy, blocks
    // first; the summary itself is const.
    std::vector<boq::BoqItem> block_items = summary.blocks;
    block_items.insert(block_items.end(), summary.mortar.begin(), summary.mortar.end());
    write_section(sheet, formats, cursor, "5. أعمال الطابوق ومواده", block_items, std::nullopt);
    write_by_grade(sheet, formats, cursor, summary);
    write_by_diameter(sheet, formats, cursor, project.settings.rebar, summary);
    write_by_floor(sheet, formats, cursor, summary);
}

}  // namespace zorv::xlsx
