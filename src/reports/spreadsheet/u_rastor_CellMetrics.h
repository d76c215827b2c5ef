// Estimates of how wide a cell's displayed content is and how tall a row must be for its font, so the
// renderer can fit column widths and row heights without a spreadsheet program measuring text.
#pragma once

#include <string>
#include <string_view>

namespace tulma {

constexpr int DefaultFontSize = 11;         // the file's default font (Calibri 11)
constexpr double DefaultRowHeight = 15.0;   // points, the height of a row in the default font
constexpr double MaxColumnWidth = 255.0;    // the widest column a spreadsheet accepts

// The number of characters a number shows under a format code: digits, grouping separators, sign and
// decimals; a date or time code shows as long as its pattern; general shows up to 11 characters.
int NumberDisplayLength(double value, std::string_view formatCode);

// Column width (in widths of the default font's digit) that fits characters of the given font.
double FittingWidth(int characters, int fontSize, bool bold);

// Row height in points that fits text of the given font size.
double FittingRowHeight(int fontSize);

// The number of characters of the longest line of UTF-8 text (code points, not bytes).
int LongestLineLength(std::string_view text);

}  // namespace tulma
