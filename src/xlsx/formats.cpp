/*
 * Keeps the look of the workbook in one place: a palette, two base styles for bordered and total
 * cells, and the number formats laid over them. make_formats adds each style to the workbook once,
 * and the sheet writers then share the resulting set.
 */
#include "xlsx/formats.hpp"

namespace zorv::xlsx {
namespace {

// Colours are written as 0xRRGGBB: navy is red 0A, green 1F, blue 4A.
constexpr std::uint32_t navy = 0x0A1F4A;
constexpr std::uint32_t grey = 0x5E6E82;
constexpr std::uint32_t red = 0xE0303F;
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t rule = 0xD5DCE8;
constexpr std::uint32_t total_fill = 0xEEF2F8;
constexpr std::uint32_t input_fill = 0xFFF6D6;

constexpr CellStyle bordered(std::string_view num_format = {}) {
    return {.border = rule, .num_format = num_format};
}

constexpr CellStyle total(std::string_view num_format = {}) {
    return {.bold = true, .fill = total_fill, .border = rule, .num_format = num_format};
}

}  // namespace

ExportFormats make_formats(Workbook& workbook) {
    const auto make = [&](const CellStyle& style) { return workbook.add_format(style); };
    // Designated initializers must follow the order of the members in ExportFormats, so a new
    // format goes in the same place in both. The percent format expects a fraction: 0.05 shows as
    // 5.0%.
    return {
        .sheet_title = make({.font_size = 16, .bold = true, .font_colour = navy}),
        .project_line = make({.font_colour = grey}),
        .col_header = make({.bold = true,
                            .font_colour = white,
                            .fill = navy,
                            .border = rule,
                            .centred = true,
                            .wrapped = true}),
        .section_title = make({.font_size = 12, .bold = true, .font_colour = red}),
        .cell_text = make(bordered()),
        .cell_qty = make(bordered("#,##0.000")),
        .cell_area = make(bordered("#,##0.00")),
        .cell_count = make(bordered("#,##0")),
        .cell_waste = make(bordered("0.0%")),
        .total_label = make(total()),
        .total_qty = make(total("#,##0.000")),
        .cell_money = make(bordered("#,##0.00")),
        .price_input = make({.fill = input_fill, .border = rule, .num_format = "#,##0.00"}),
        .note_text = make({.font_colour = grey, .wrapped = true}),
    };
}

// The result refers into `formats` and is valid only as long as that object.
const CellFormat& unit_num_format(const ExportFormats& formats, std::string_view unit) {
    // Square metres are matched in both spellings, with a plain 2 and with a superscript one. A
    // unit not listed here falls through to three decimals, so 12.5 shows as 12.500.
    if (unit == "م2" || unit == "م²") return formats.cell_area;
    if (unit == "حبة" || unit == "كيس" || unit == "درب" || unit == "عدد") return formats.cell_count;
    return formats.cell_qty;
}

}  // namespace zorv::xlsx
