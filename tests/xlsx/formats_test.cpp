/*
 * Checks which of the formats made by make_formats() unit_num_format() picks for a unit text, and
 * the number format behind each of the three.
 */
#include "xlsx/formats.hpp"

#include <gtest/gtest.h>

#include "support/temp_home.hpp"

namespace zorv::xlsx {
namespace {

TEST(UnitNumFormat, ByUnitTextByteForByte) {
    testing::TempDir folder;
    Workbook workbook(folder.path() / "never-saved.xlsx");
    const ExportFormats formats = make_formats(workbook);
    // The unit must match exactly: a blank before or after "م2" already makes it an unknown unit,
    // which gets cell_qty.
    const struct {
        const char* unit;
        const CellFormat* format;
    } cases[] = {
        {"م2", &formats.cell_area},   {"م²", &formats.cell_area},   {"حبة", &formats.cell_count},
        {"كيس", &formats.cell_count}, {"درب", &formats.cell_count}, {"عدد", &formats.cell_count},
        {"م3", &formats.cell_qty},    {"طن", &formats.cell_qty},    {"", &formats.cell_qty},
        {" م2", &formats.cell_qty},   {"م2 ", &formats.cell_qty},   {"عدد.", &formats.cell_qty},
    };
    // Addresses are compared, so an equal copy of the format would fail.
    for (const auto& c : cases)
        EXPECT_EQ(&unit_num_format(formats, c.unit), c.format) << '"' << c.unit << '"';
    EXPECT_EQ(formats.cell_area.style().num_format, "#,##0.00");
    EXPECT_EQ(formats.cell_count.style().num_format, "#,##0");
    EXPECT_EQ(formats.cell_qty.style().num_format, "#,##0.000");
}

}  // namespace
}  // namespace zorv::xlsx
