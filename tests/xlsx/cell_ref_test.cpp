/*
 * Checks that cell_ref() turns a zero-based column and a one-based row into an A1-style reference.
 */
#include <gtest/gtest.h>

#include "xlsx/workbook.hpp"

namespace zorv::xlsx {
namespace {

TEST(CellRef, LettersAndRow) {
    // Letters have no zero digit: 25 is Z, 26 AA, 701 ZZ and 702 AAA.
    const struct {
        Column column;
        Row row;
        const char* ref;
    } cases[] = {
        {col::A, 1, "A1"}, {col::F, 12, "F12"}, {25, 100, "Z100"},
        {26, 7, "AA7"},    {51, 1, "AZ1"},      {52, 1, "BA1"},
        {701, 2, "ZZ2"},   {702, 3, "AAA3"},    {16383, 1048576, "XFD1048576"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cell_ref(c.column, c.row), c.ref);
}

}  // namespace
}  // namespace zorv::xlsx
