// A small reader of the .xlsx files the renderer writes, for tests: each cell's value, formula and
// resolved look (number format code, font, fill, frame, alignment), column widths, row heights, page setup.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tulma::test {

struct TXlsxCell {
    bool Exists = false;
    std::string Type;          // "n" number (also blank and formula cells), "s" shared text, "inlineStr", "str"
    std::string Text;          // the text of a text cell; the stored value of anything else
    std::string Formula;       // without the leading "="; empty for other cells
    std::string NumberFormat;  // "General", "@", "#,##0.000", "dd.mm.yyyy" ...
    double FontSize = 11;
    std::string FontColor;     // "FFFF0000"; empty when not set
    std::string Fill;          // solid fill colour "FFFFFF99"; empty when none
    bool Border = false;       // a thin frame on all four edges
    std::string Align;         // "right", "left", "center"; empty for general
    bool Bold = false;

    bool IsText() const { return Type == "s" || Type == "inlineStr" || Type == "str"; }
    bool IsBlank() const { return Exists && !IsText() && Formula.empty() && Text.empty(); }
    double Number() const { return Text.empty() ? 0.0 : std::stod(Text); }
};

class TXlsxTestReader {
public:
    // Reads the whole file; a file that cannot be opened or parsed raises std::runtime_error.
    explicit TXlsxTestReader(const std::filesystem::path& path);

    // The cell at an A1 reference; Exists is false for a cell not in the file.
    TXlsxCell Cell(std::string_view reference) const;
    // The highest row number holding a cell; 0 for an empty sheet.
    int LastRow() const;
    // The A1 references of the cells of one row, left to right.
    std::vector<std::string> RowCells(int row) const;
    std::optional<double> ColumnWidth(int column) const;
    std::optional<double> RowHeight(int row) const;
    bool Landscape() const { return landscape_; }
    // The name of the first sheet.
    const std::string& SheetName() const { return sheetName_; }
    // The page setup's paper size code (9 = A4); 0 when the sheet names none.
    int PaperSize() const { return paperSize_; }
    // Number of distinct cell formats in the file.
    int CellFormatCount() const { return static_cast<int>(styles_.size()); }

private:
    struct TRawCell {
        std::string Type, Text, Formula;
        int Style = 0;
    };
    std::map<std::pair<int, int>, TRawCell> cells_;  // (row, column) → cell
    std::vector<TXlsxCell> styles_;                  // resolved cellXfs
    std::map<int, double> widths_;
    std::map<int, double> heights_;
    bool landscape_ = false;
    std::string sheetName_;
    int paperSize_ = 0;
};

// (row, column) of an A1 reference, 1-based.
std::pair<int, int> ParseCellReference(std::string_view reference);

}  // namespace tulma::test
