/*
 * Builds cell names from 1-based row and column numbers; RangeName forms both corners through
 * ColumnName, so the column limit holds for ranges too.
 */
#include "reports/spreadsheet/u_rastor_CellNames.h"

#include "reports/spreadsheet/u_rastor_Exceptions.h"

namespace tulma {

std::string ColumnName(int column) {
    if (column <= 0) column = 1;
    const int k = column - 1;
    if (k > 255) throw ERastor_ColNameException(std::to_string(column));
    std::string name;
    // Column 28 gives k = 27: 27 / 26 = 1 is "A" and 27 % 26 = 1 is "B", so "AB".
    if (k / 26 > 0) name += static_cast<char>('A' + k / 26 - 1);
    name += static_cast<char>('A' + k % 26);
    return name;
}

std::string RangeName(int row1, int col1, int col2, int row2) {
    std::string name = ColumnName(col1) + std::to_string(row1);
    // Names are compared, not numbers, so columns 0 and 1 count as the same.
    if (row1 != row2 || ColumnName(col1) != ColumnName(col2)) name += ":" + ColumnName(col2) + std::to_string(row2);
    return name;
}

}  // namespace tulma
