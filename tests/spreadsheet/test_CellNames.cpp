/*
 * Checks that column numbers turn into letters and cell corners into range names. Numbers below 1
 * count as column 1, and those above 256 throw with the number as text.
 */
#include <gtest/gtest.h>

#include "reports/spreadsheet/u_rastor_CellNames.h"
#include "reports/spreadsheet/u_rastor_Exceptions.h"

namespace tulma {
namespace {

TEST(ColumnName, LettersForEveryReachableColumn) {
    const std::pair<int, const char*> cases[] = {{1, "A"},  {26, "Z"},  {27, "AA"}, {52, "AZ"},
                                                 {53, "BA"}, {256, "IV"}, {0, "A"},   {-7, "A"}};
    for (const auto& [column, name] : cases) EXPECT_EQ(ColumnName(column), name) << column;
}

TEST(ColumnName, ColumnBeyond256IsRefusedWithItsNumber) {
    try {
        ColumnName(257);
        FAIL() << "column 257 was named";
    } catch (const ERastor_ColNameException& error) {
        EXPECT_STREQ(error.what(), "257");
    }
}

TEST(RangeName, SingleCellHasNoSecondHalf) {
    // The arguments run first row, first column, last column, last row: 8, 1, 14, 8 gives A8:N8.
    EXPECT_EQ(RangeName(3, 2, 2, 3), "B3");
    EXPECT_EQ(RangeName(8, 1, 14, 8), "A8:N8");
    EXPECT_EQ(RangeName(9, 1, 3, 120), "A9:C120");
}

}  // namespace
}  // namespace tulma
