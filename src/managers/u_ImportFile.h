// The rows of a spreadsheet file brought in by the import: a .csv file (UTF-8 with or without its byte order
// mark, or Windows-1250; ";" or "," between fields; quoted fields as RFC 4180 writes them) or one sheet of an
// .xlsx workbook, every cell as text.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tulma {

// The file's first row (the column names) and its other rows, each with its row number in the file (the
// header is row 1; a record whose quoted fields hold line breaks is one row). Rows whose cells are all blank
// are left out. Every row has exactly one cell per column: missing cells are empty, cells beyond the
// header's columns are dropped when blank (a non-blank one makes the row longer than the header and is kept
// in Overflow).
struct TImportTable {
    std::vector<std::string> Columns;
    std::vector<std::vector<std::string>> Rows;
    std::vector<int> RowNumbers;
    // Row numbers of rows that held a value to the right of the last named column.
    std::vector<int> Overflow;
};

// CSV text (bytes as found in the file) as a table. The encoding and the separator are detected: a UTF-8 byte
// order mark, else text that is well-formed UTF-8, else Windows-1250; ";" unless the header holds more ","
// outside quotes (a tab when it holds only tabs). Raises Exception with a Czech message for a quoted field
// that never ends and for a file without a header.
TImportTable ParseCsvText(std::string_view bytes);

// The sheet named sheetName (the first sheet when it is empty) of the .xlsx workbook at path as a table:
// shared and inline strings as their text, numbers in the table text form ("12.5"; a date cell gives its
// serial day number, which a date field reads as a date), booleans as "1" or "0", formulas as their stored
// result. Raises Exception with a Czech message for a file that is no workbook, a sheet that does not exist
// and a sheet without a header.
TImportTable ReadXlsxTable(const std::filesystem::path& path, const std::string& sheetName = {});
// The names of the workbook's sheets in their order (what the import dialog offers); raises as ReadXlsxTable
// for a file that is no workbook.
std::vector<std::string> XlsxSheetNames(const std::filesystem::path& path);

// Reads the file by its suffix (.csv or .xlsx, letter case ignored); another suffix or a file that cannot
// be read raises Exception with a Czech message naming the file. sheetName is for workbooks only.
TImportTable ReadImportFile(const std::filesystem::path& path, const std::string& sheetName = {});

// Appends one CSV record of fields (";" between them, CR LF at the end; a field holding ";", a double
// quote or a line break quoted with its quotes doubled), as the import reads it back.
void AppendCsvRecord(std::string& out, const std::vector<std::string>& fields);

// Shared by both readers: appends row (file row number rowNumber) to table, the first non-blank row
// becoming the header.
void AddImportRow(TImportTable& table, std::vector<std::string> row, int rowNumber);

}  // namespace tulma
