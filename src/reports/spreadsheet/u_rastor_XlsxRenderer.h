// The spreadsheet renderer: renders a report definition tree into one landscape worksheet of an .xlsx file
// at a given path — values, formats, formulas, and the header, detail and static-row ranges fitted.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "foundation/u_DateTime.h"
#include "reports/spreadsheet/u_rastor_FormulaExpander.h"
#include "reports/spreadsheet/u_rastor_Renderer.h"

namespace tulma {

class TField;
class TRastor_XlsxSheet;

// A cell value: empty, a number, a date or a text.
using TRastor_Value = std::variant<std::monostate, double, TDateTime, std::string>;

class TRastor_XlsxRenderer : public TRastor_Renderer {
public:
    static constexpr const char* ErrorText = "Chyba při vytváření sestavy";
    static constexpr const char* CancelText = "Uživatel přerušil vytváření sestavy";

    // The file is created at outputPath only when a report is rendered (an older file there is replaced).
    explicit TRastor_XlsxRenderer(std::filesystem::path outputPath);
    ~TRastor_XlsxRenderer() override;

    // The default cell formats plus the data formats "cislo0" … "cislo3" (whole numbers and 1 to 3 decimals
    // with thousands grouping) and "text" ("@").
    std::unique_ptr<TRastor_Style> CreateDefaultStyle(bool colouredHeader) const override;

    // Renders the root's children one below the other, each from column 1 of a row of its own, and writes
    // the file. A renderer renders one report: a second call raises ERastor_DuplicateReportDef. A file that
    // cannot be created or written raises ERastor_ExcelUnreachable and leaves nothing at the path. Any other
    // failure writes "Chyba při vytváření sestavy" below the last row, still writes the file, and is passed on.
    // After Cancel the detail stops with "Uživatel přerušil vytváření sestavy", later nodes are left out,
    // the file is written and LastResult has code −1.
    void RenderReport(TRastor_ReportDef& node) override;
    // The title text in the current cell.
    void RenderTitle(TRastor_TitleDef& node) override;
    // The text in the current cell; text children beside it, the first on the same row, each further one
    // a row lower.
    void RenderText(TRastor_TextDef& node) override;
    // The captions side by side from the current cell (skipped with code 1 when OnBeforeRender vetoes).
    void RenderColHeader(TRastor_ColHeaderDef& node) override;
    // One row of texts and formulas; data columns stay empty (vetoable). A column with UnderColumn goes
    // under that detail column (an unknown name raises Exception), the others follow the previous cell.
    void RenderStaticRow(TRastor_StaticRowDef& node) override;
    // One row per record of the data set from its first record to its end, child nodes below each record,
    // progress reported to the progress broker with this renderer as source (vetoable, cancellable). An
    // empty data set writes no row: the next node starts on the row the detail would have used.
    void RenderDetail(TRastor_DetailDef& node) override;

    // The template expanded for node at the current cell (see ExpandFormulaTemplate); a broken reference
    // leaves its error code at the end of the text.
    std::string ExpandFormula(const TRastor_ParentDef& node, std::string_view formulaTemplate) const;

    // The ranges fitted so far, in A1 notation ("A8:N8", "A9:N120").
    const std::vector<std::string>& FitRanges() const { return fitRanges_; }
    // Records written by the detail rendered last.
    int RecordsWritten() const { return recordsWritten_; }
    const std::filesystem::path& OutputPath() const { return outputPath_; }
    // The name of the workbook's one sheet (made fit for a sheet by SheetNameOf); set before rendering.
    void SetSheetName(std::string name) { sheetName_ = std::move(name); }

private:
    // A cell format and data format looked up once: the format, the template and its file format code.
    struct TLook {
        const TRastor_CellFormat* Cell;
        std::string Template;
        std::string Code;
    };

    TRastor_XlsxRendererState& Pos() const;
    TLook LookFor(std::string_view cellFormat, std::string_view dataFormat);
    void PlaceStaticRowColumns(TRastor_StaticRowDef& node, int startColumn) const;
    std::string EffectiveCellFormat(const TRastor_ColumnSpec& column, const TRastor_ParentDef& node) const;
    bool Vetoed(TRastor_ParentDef& node);
    void RecordStart(TRastor_ParentDef& node) const;
    void RecordEnd(TRastor_ParentDef& node) const;
    void CommitFitRange(int scope, int row1, int column1, int column2, int row2);

    // Cell writers; see the unit for what each sets.
    void WriteValue(int row, int column, const TLook& look, const TRastor_Value& value);
    void WriteFormula(int row, int column, const TLook& look, const TRastor_DataType& type,
                      const TRastor_Expansion& formula);
    void WriteDate(int row, int column, TDateTime date, const TLook& look);
    // The error or cancel text in column 1 of row, moving the position there.
    void WriteMessage(int row, const char* text);

    void RenderDetailRecord(TRastor_DetailDef& node, int startColumn, const std::vector<const TField*>& fields,
                            const std::vector<TLook>& looks);
    // Renders the detail's children below the record; false when a child was cancelled. rowUnused tells
    // whether the last row handed to a child was left empty (the child was skipped).
    bool RenderDetailChildren(TRastor_DetailDef& node, int startColumn, bool& rowUnused);

    std::filesystem::path outputPath_;
    std::string sheetName_;
    std::unique_ptr<TRastor_XlsxSheet> sheet_;
    std::vector<std::string> fitRanges_;
    int recordsWritten_ = 0;
};

}  // namespace tulma
