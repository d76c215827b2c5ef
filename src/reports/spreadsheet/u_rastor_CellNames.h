// Spreadsheet cell and range names in the A1 notation ("A", "IV", "B3:F9") for the 256 columns a
// report may use.
#pragma once

#include <string>

namespace tulma {

// The letters of column n (1 → "A", 26 → "Z", 27 → "AA", 256 → "IV"); n ≤ 0 counts as 1. A column above
// 256 raises ERastor_ColNameException whose message is the number.
std::string ColumnName(int column);

// "A1" for a single cell, "A1:C5" for a range (first cell, then the second), the second cell left out
// when both are the same.
std::string RangeName(int row1, int col1, int col2, int row2);

}  // namespace tulma
