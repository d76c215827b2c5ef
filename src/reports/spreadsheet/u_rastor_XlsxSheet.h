// One worksheet written to an .xlsx file: cells in row order with cached cell formats, row heights and
// fitted column widths computed on the way, and a file that appears at its path only when complete.
#pragma once

#include <compare>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "reports/spreadsheet/u_rastor_ColumnFitter.h"
#include "reports/spreadsheet/u_rastor_FormulaEvaluator.h"
#include "reports/spreadsheet/u_rastor_Style.h"

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace tulma {

enum class TRastor_HAlign { General, Left, Centre, Right };

// Everything that decides how a cell looks. Format is never null (the style's default when nothing is set).
struct TRastor_CellStyle {
    std::string NumberFormat;  // a file format code ("#,##0.000", "@", "dd.mm.yyyy"); empty = general
    TRastor_HAlign Align = TRastor_HAlign::General;
    const TRastor_CellFormat* Format = &TRastor_Style::DefaultCellFormat();
};

// name as a spreadsheet program takes it for a sheet: without the characters []:*?/\ , without spaces and
// apostrophes at either end, at most 31 characters; "List1" when nothing remains.
std::string SheetNameOf(std::string_view name);

class TRastor_XlsxSheet {
public:
    // Starts a workbook of one sheet, named sheetName as SheetNameOf makes it, on A4 paper, whose file will
    // replace target on Save. The work goes to a temporary file in target's folder; a folder that does not
    // exist or refuses the file raises ERastor_ExcelUnreachable naming target, and nothing is created.
    explicit TRastor_XlsxSheet(std::filesystem::path target, std::string_view sheetName = {});
    // A sheet that was not saved leaves nothing behind: the temporary file is removed, target untouched.
    ~TRastor_XlsxSheet();
    TRastor_XlsxSheet(const TRastor_XlsxSheet&) = delete;
    TRastor_XlsxSheet& operator=(const TRastor_XlsxSheet&) = delete;

    void SetLandscape();

    // Cell writers; row and column are 1-based. Rows are written in ascending order: a cell in a row above
    // one already written raises Exception. A failure of the file library raises Exception.
    void WriteText(int row, int column, std::string_view text, const TRastor_CellStyle& style);
    void WriteNumber(int row, int column, double value, const TRastor_CellStyle& style);
    // A formatted empty cell (its frame and fill still show).
    void WriteBlank(int row, int column, const TRastor_CellStyle& style);
    // formula in the file's notation ("=SUM(B2:B9)"), stored without a result so that every spreadsheet
    // program computes it when it opens the file. The column is fitted from the result when the sheet can
    // evaluate the formula (see RememberValues), else from expectedLength characters.
    void WriteFormula(int row, int column, std::string_view formula, const TRastor_CellStyle& style,
                      int expectedLength);

    // From now on the sheet keeps every value it writes, so formulas over them can be evaluated for
    // fitting. Without it (a report without formulas) no value is kept and memory stays one row.
    void RememberValues() { remember_ = true; }
    // The value a formula sees at (row, column): what was written there, blank for a cell left empty above
    // or left of the last cell written, nullopt for a cell not reached yet, a formula the sheet could not
    // evaluate, or when values are not remembered.
    std::optional<TRastor_FormulaValue> ValueAt(int row, int column) const;

    // Fit scopes for the ranges the report fits; cells written above are noted in every open scope.
    TRastor_ColumnFitter& Fitter() { return fitter_; }
    // Sets every fitted column's width.
    void ApplyFittedWidths();

    // Completes the file and moves it onto target (replacing an older file). Any failure removes the
    // temporary file and raises ERastor_ExcelUnreachable naming target. The sheet takes no cells after.
    void Save();

    const std::filesystem::path& Target() const { return target_; }
    // Formats created so far (one per distinct look, however many cells share it).
    int FormatCount() const { return static_cast<int>(formats_.size()); }

private:
    // The attributes a cached file format stands for.
    struct TFormatKey {
        std::string NumberFormat;
        int Align, FontSize, Border;
        uint32_t FontColor, InteriorColor;
        bool Bold;
        auto operator<=>(const TFormatKey&) const = default;
    };
    lxw_format* FormatFor(const TRastor_CellStyle& style);
    // Moves to row, finishing the row before it (its height); raises for a row above the current one.
    void EnterRow(int row, const TRastor_CellStyle& style);
    void FinishRow();
    void Check(int error, int row, int column) const;
    void NoteWidth(int column, int characters, const TRastor_CellStyle& style);
    void Remember(int row, int column, std::optional<TRastor_FormulaValue> value);
    void RemoveTemporary() noexcept;

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* worksheet_ = nullptr;
    std::map<TFormatKey, lxw_format*> formats_;
    TRastor_ColumnFitter fitter_;
    int currentRow_ = 0;       // 1-based; 0 before the first cell
    int currentRowFont_ = 0;   // largest font size written in the current row
    int currentRowLastColumn_ = 0;  // rightmost column written in the current row
    bool remember_ = false;
    // (row << 16 | column) → the value written; nullopt for a formula the sheet could not evaluate.
    std::unordered_map<uint64_t, std::optional<TRastor_FormulaValue>> values_;
};

}  // namespace tulma
