/*
 * Writes a report definition tree into a spreadsheet file, moving one shared position (row and
 * column in state_) as the nodes are written. RenderReport opens the sheet, passes its children to
 * the base's Render, which dispatches back to the Render* methods here, and saves at the end. A
 * node leaves the position on the last row it used and its caller steps to the next; the result
 * code tells that caller of a skip or a cancel. Start and end positions are stored on the nodes,
 * where the formula templates of later cells find them.
 */
#include "reports/spreadsheet/u_rastor_XlsxRenderer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "foundation/u_ProgressBroker.h"
#include "reports/spreadsheet/u_rastor_CellNames.h"
#include "reports/spreadsheet/u_rastor_Exceptions.h"
#include "reports/spreadsheet/u_rastor_NumberFormat.h"
#include "reports/spreadsheet/u_rastor_XlsxSheet.h"
#include "store/u_MemTable.h"

namespace tulma {

namespace {

// These two codes apply only to dates whose data format template is empty; a template takes
// precedence.
constexpr const char* DateCode = "dd.mm.yyyy";
constexpr const char* DateTimeCode = "dd.mm.yyyy hh:mm";

bool IsBlankText(std::string_view text) {
    // The bytes are read unsigned so that UTF-8 bytes from 0x80 up count as visible text; as
    // signed chars they would be negative and pass for blanks.
    for (unsigned char c : text)
        if (c > ' ') return false;
    return true;
}

// Midnight cannot be told from a date without a time, because only the fraction of the day is
// looked at.
bool HasTime(TDateTime date) { return date.Value() != std::trunc(date.Value()); }

// The spreadsheet's serial number of a date. The day numbers agree from 1 March 1900 on; before it the
// spreadsheet counts a 29 February 1900 that never was, and it has no dates before 1 January 1900.
std::optional<double> SpreadsheetSerial(TDateTime date) {
    // Examples: day 61 (1 March 1900) stays 61, day 60 (28 February 1900) becomes 59 and day 2 (1
    // January 1900) becomes 1, so serial 60 is never produced. Anything below 2 has no serial, and
    // WriteDate then writes text.
    const double days = date.Value();
    if (days >= 61.0) return days;
    if (days >= 2.0) return days - 1.0;
    return std::nullopt;
}

// The type chosen here decides how WriteValue stores the cell: no value for a null or unknown
// field, double for the numeric types, TDateTime for dates, a string for the rest. zeroAsBlank
// concerns numbers alone; the empty string it returns ends as a blank cell, just like a null.
TRastor_Value ReadField(const TField* field, bool zeroAsBlank) {
    if (field == nullptr || field->IsNull()) return std::monostate();
    switch (field->DataType()) {
        case TFieldType::Integer:
        case TFieldType::Smallint:
        case TFieldType::Float: {
            const double value = field->DataType() == TFieldType::Float ? field->AsFloat()
                                                                         : static_cast<double>(field->AsInt64());
            if (zeroAsBlank && value == 0.0) return std::string();
            return value;
        }
        case TFieldType::Date: return field->AsDateTime();
        case TFieldType::String: break;
    }
    return field->AsString();
}

// The whole text must be a number in "." notation, whatever the locale: "12.5" gives 12.5, while
// "12,5", "+5", "12 kg" and an empty text give nullopt and are left to the caller as text.
std::optional<double> ParseNumber(std::string_view text) {
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

bool HasFormulaIn(const TRastor_ColumnList* columns) {
    if (!columns) return false;
    for (const auto& column : *columns)
        if (dynamic_cast<const TRastor_FormulaColumnSpec*>(column.get())) return true;
    return false;
}

// Whether any detail or static row below node writes formulas (the sheet then keeps its values).
bool HasFormulaColumns(const TRastor_ParentDef& node) {
    // Searches depth first and stops at the first formula column found. Null column lists and null
    // columns count as having none.
    if (const auto* detail = dynamic_cast<const TRastor_DetailDef*>(&node); detail && HasFormulaIn(detail->Columns))
        return true;
    if (const auto* row = dynamic_cast<const TRastor_StaticRowDef*>(&node); row && HasFormulaIn(row->Columns))
        return true;
    for (const auto& child : node.GetChildren())
        if (HasFormulaColumns(*child)) return true;
    return false;
}

}  // namespace

TRastor_XlsxRenderer::TRastor_XlsxRenderer(std::filesystem::path outputPath) : outputPath_(std::move(outputPath)) {}

TRastor_XlsxRenderer::~TRastor_XlsxRenderer() = default;

std::unique_ptr<TRastor_Style> TRastor_XlsxRenderer::CreateDefaultStyle(bool colouredHeader) const {
    auto style = TRastor_Renderer::CreateDefaultStyle(colouredHeader);
    style->AddDataFormat("cislo0", std::make_unique<TRastor_DataFormat>("### ### ### ##0"));
    style->AddDataFormat("cislo1", std::make_unique<TRastor_DataFormat>("### ### ### ##0.0"));
    style->AddDataFormat("cislo2", std::make_unique<TRastor_DataFormat>("### ### ### ##0.00"));
    style->AddDataFormat("cislo3", std::make_unique<TRastor_DataFormat>("### ### ### ##0.000"));
    style->AddDataFormat("text", std::make_unique<TRastor_DataFormat>("@"));
    return style;
}

// Both parts are needed: state_ outlives the report but sheet_ does not, so a node rendered before
// or after its report raises the exception instead of writing to a closed sheet. The reference is
// writable even from const methods, which is how callers move the position.
TRastor_XlsxRendererState& TRastor_XlsxRenderer::Pos() const {
    auto* state = dynamic_cast<TRastor_XlsxRendererState*>(state_.get());
    if (!state || !sheet_) throw Exception("Sestava se nevykresluje: uzly se vykreslují jen v rámci kořene sestavy");
    return *state;
}

// ---- 1. The report ------------------------------------------------------------------------------------

void TRastor_XlsxRenderer::RenderReport(TRastor_ReportDef& node) {
    // state_ is never cleared, so this refuses a report nested in another as well as a second
    // report on the same renderer. It is set only after the sheet has been created, so a failed
    // opening does not use the renderer up.
    if (state_) throw ERastor_DuplicateReportDef();
    sheet_ = std::make_unique<TRastor_XlsxSheet>(outputPath_, sheetName_);  // nothing is written when this fails
    state_ = std::make_unique<TRastor_XlsxRendererState>(this, 1, 1);
    fitRanges_.clear();
    recordsWritten_ = 0;
    try {
        sheet_->SetLandscape();
        // Asked for before the first cell is written, because a formula further down may refer to
        // any earlier cell.
        if (HasFormulaColumns(node)) sheet_->RememberValues();
        for (const auto& child : node.GetChildren()) {
            Render(*child);
            // A cancelled report still gets its widths and is saved below, with the rows written
            // so far and the cancel message.
            if (LastCode() == TRastor_RenderResult::Cancelled) break;
            // The step is taken after a skipped child too, which leaves an empty row in its place.
            // After an empty detail, which moved the row back by one, it returns to the row where
            // that detail began.
            Pos().Row += 1;
            Pos().Column = 1;
        }
        if (!fitRanges_.empty()) sheet_->ApplyFittedWidths();
    } catch (...) {
        // The reader sees where the report broke off; the file is kept if it can still be written.
        try {
            // The message and the save each have their own try block, so that a second failure
            // stops neither the other step nor the rethrow of the first exception.
            WriteMessage(Pos().Row + 1, ErrorText);
        } catch (...) {
        }
        try {
            sheet_->Save();
        } catch (...) {
        }
        sheet_.reset();
        throw;
    }
    // Moving the sheet out first leaves sheet_ empty even if Save throws. Save stands outside the
    // try block, so a failed save is not attempted again by the handler.
    auto sheet = std::move(sheet_);
    sheet->Save();
}

// ---- 2. Single rows -------------------------------------------------------------------------------------

void TRastor_XlsxRenderer::RenderTitle(TRastor_TitleDef& node) {
    RecordStart(node);
    WriteValue(Pos().Row, Pos().Column, LookFor(node.CellFormatName, node.DataFormatName), node.Text);
    RecordEnd(node);
    SetResult(TRastor_RenderResult::Rendered);
}

// Writes a text with its child texts one column to the right, the first child on the parent's own
// row. A text in row 3, column 1 with two plain children puts them in column 2 of rows 3 and 4;
// children with texts of their own push the next ones further down.
void TRastor_XlsxRenderer::RenderText(TRastor_TextDef& node) {
    RecordStart(node);
    const int startColumn = Pos().Column;
    WriteValue(Pos().Row, startColumn, LookFor(node.CellFormatName, node.DataFormatName), node.Text);
    bool first = true;
    for (const auto& child : node.GetChildren()) {
        if (!first) Pos().Row += 1;
        first = false;
        Pos().Column = startColumn + 1;
        if (auto* text = dynamic_cast<TRastor_TextDef*>(child.get())) Render(*text);
        Pos().Column = startColumn;
    }
    RecordEnd(node);
    SetResult(TRastor_RenderResult::Rendered);
}

void TRastor_XlsxRenderer::RenderColHeader(TRastor_ColHeaderDef& node) {
    // The veto is asked before RecordStart, so a skipped node records no new position and writes
    // nothing.
    if (Vetoed(node)) return;
    RecordStart(node);
    const int row = Pos().Row;
    const int startColumn = Pos().Column;
    const int count = node.Columns ? static_cast<int>(node.Columns->size()) : 0;
    const TLook look = LookFor(node.CellFormatName, node.DataFormatName);
    const int scope = sheet_->Fitter().OpenScope();
    for (int i = 0; i < count; ++i) {
        const auto& column = (*node.Columns)[static_cast<size_t>(i)];
        // A null column still takes a cell, with an empty caption, so the captions after it stay
        // above their detail columns.
        WriteValue(row, startColumn + i, look, column ? column->Caption : "");
    }
    CommitFitRange(scope, row, startColumn, startColumn + count - 1, row);
    RecordEnd(node);
    SetResult(TRastor_RenderResult::Rendered);
}

void TRastor_XlsxRenderer::RenderStaticRow(TRastor_StaticRowDef& node) {
    if (Vetoed(node)) return;
    RecordStart(node);
    const int row = Pos().Row;
    const int startColumn = Pos().Column;
    PlaceStaticRowColumns(node, startColumn);
    // Cells go to the sheet left to right, whatever order the placed columns were listed in.
    std::vector<size_t> order;
    // PlacedColumns runs parallel to Columns, null columns included, so one index serves both. The
    // null ones are dropped only here.
    for (size_t i = 0; i < node.PlacedColumns.size(); ++i)
        if ((*node.Columns)[i]) order.push_back(i);
    // A stable sort keeps the listed order for two columns placed on the same sheet column.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return node.PlacedColumns[a] < node.PlacedColumns[b]; });
    const int scope = sheet_->Fitter().OpenScope();
    int lastColumn = startColumn - 1;
    for (size_t i : order) {
        const TRastor_ColumnSpec& column = *(*node.Columns)[i];
        const int sheetColumn = node.PlacedColumns[i];
        Pos().Column = sheetColumn;
        const TLook look = LookFor(EffectiveCellFormat(column, node), column.DataFormatName);
        // A column that is neither a formula nor a text has no record to read here: it writes no
        // cell but still counts towards lastColumn.
        if (auto* formula = dynamic_cast<const TRastor_FormulaColumnSpec*>(&column)) {
            WriteFormula(row, sheetColumn, look, *column.DataType,
                         ExpandFormulaTemplate({Root(), &node, row, sheetColumn}, formula->Formula));
        } else if (auto* text = dynamic_cast<const TRastor_TextColumnSpec*>(&column)) {
            WriteValue(row, sheetColumn, look, text->Text);
        }
        lastColumn = std::max(lastColumn, sheetColumn);
    }
    Pos().Column = std::max(lastColumn + 1, startColumn);
    RecordEnd(node);
    CommitFitRange(scope, row, startColumn, lastColumn, row);
    SetResult(TRastor_RenderResult::Rendered);
}

// A column named by UnderColumn goes under that detail column; any other follows the previous one.
void TRastor_XlsxRenderer::PlaceStaticRowColumns(TRastor_StaticRowDef& node, int startColumn) const {
    // Example: starting at column 1, a plain column, one under a detail column at 6 and another
    // plain one are placed at 1, 6 and 7. DetailColumnPosition knows only details already
    // rendered, so a row that uses UnderColumn must come after its detail.
    node.PlacedColumns.clear();
    if (!node.Columns) return;
    int next = startColumn;
    for (const auto& column : *node.Columns) {
        int sheetColumn = next;
        if (column && !column->UnderColumn.empty()) {
            const std::optional<int> found = DetailColumnPosition(Root(), column->UnderColumn);
            if (!found)
                throw Exception("Řádek \"" + node.Name + "\" sestavy odkazuje na neznámý sloupec \"" +
                                column->UnderColumn + "\"");
            sheetColumn = *found;
        }
        node.PlacedColumns.push_back(sheetColumn);
        next = sheetColumn + 1;
    }
}

// ---- 3. The detail --------------------------------------------------------------------------------------

void TRastor_XlsxRenderer::RenderDetail(TRastor_DetailDef& node) {
    if (Vetoed(node)) return;
    RecordStart(node);
    const int startRow = Pos().Row;
    const int startColumn = Pos().Column;
    const int columnCount = node.Columns ? static_cast<int>(node.Columns->size()) : 0;
    TMemTable* data = node.DataSet;
    // Every detail lists its whole data set, wherever the data set's current record stood.
    if (data && data->Active() && !data->IsEmpty()) data->First();
    GetProgressBroker().SetMax(this, data ? data->RecordCount() : 0);
    recordsWritten_ = 0;
    // Fields and formats are looked up once per detail; a column without its field writes empty cells.
    std::vector<const TField*> fields;
    std::vector<TLook> looks;
    for (int i = 0; i < columnCount; ++i) {
        const auto& column = (*node.Columns)[static_cast<size_t>(i)];
        const auto* dataColumn = dynamic_cast<const TRastor_DataColumnSpec*>(column.get());
        // The pointers are kept for the whole loop; ReadField takes the current record's value
        // through them after each Next. Null columns get entries in both lists as well, so that
        // the indexes match node.Columns.
        fields.push_back(dataColumn && data ? data->FindField(dataColumn->FieldName) : nullptr);
        looks.push_back(column ? LookFor(EffectiveCellFormat(*column, node), column->DataFormatName) : LookFor("", ""));
    }
    // Each scope opened on the fitter must be closed on every normal way out, by CommitFitRange or
    // by DiscardScope.
    const int scope = sheet_->Fitter().OpenScope();
    bool written = false;
    bool rowUnused = false;  // the current row was handed to a child that was skipped

    while (true) {
        // The end of the data is tested before the cancel flag, so a cancel arriving during the
        // last record still leaves this detail complete and reported as rendered.
        if (data == nullptr || data->Eof()) {
            // The caller has already moved to this row and will step once more. Started at row 8
            // without records, the detail ends at row 7, and the next node gets row 8 again.
            if (!written) Pos().Row -= 1;  // an empty detail occupies no row
            RecordEnd(node);
            if (written && columnCount > 0)
                CommitFitRange(scope, startRow, startColumn, startColumn + columnCount - 1, Pos().Row);
            else
                sheet_->Fitter().DiscardScope(scope);
            SetResult(TRastor_RenderResult::Rendered);
            return;
        }
        if (Cancelled()) {
            sheet_->Fitter().DiscardScope(scope);
            WriteMessage(Pos().Row + 1, CancelText);
            SetResult(TRastor_RenderResult::Cancelled);
            return;
        }
        Pos().Column = startColumn;
        // The first record uses the row the caller provided. Later ones step down, unless the last
        // child was skipped and left its row free.
        if (written && !rowUnused) Pos().Row += 1;
        RenderDetailRecord(node, startColumn, fields, looks);
        written = true;
        if (!RenderDetailChildren(node, startColumn, rowUnused)) {
            // A nested detail was cancelled and has said so on the sheet.
            sheet_->Fitter().DiscardScope(scope);
            SetResult(TRastor_RenderResult::Cancelled);
            return;
        }
        recordsWritten_ += 1;
        GetProgressBroker().SetPosition(this, recordsWritten_);
        data->Next();
    }
}

void TRastor_XlsxRenderer::RenderDetailRecord(TRastor_DetailDef& node, int startColumn,
                                              const std::vector<const TField*>& fields,
                                              const std::vector<TLook>& looks) {
    const int row = Pos().Row;
    int sheetColumn = startColumn;
    // Every entry of Columns moves one sheet column on, null ones included, which keeps the cells
    // under their captions and in step with fields and looks.
    for (size_t i = 0; node.Columns && i < node.Columns->size(); ++i) {
        const auto& column = (*node.Columns)[i];
        if (column) {
            Pos().Column = sheetColumn;
            if (dynamic_cast<const TRastor_DataColumnSpec*>(column.get())) {
                WriteValue(row, sheetColumn, looks[i], ReadField(fields[i], node.ZeroAsBlank));
            } else if (auto* formula = dynamic_cast<const TRastor_FormulaColumnSpec*>(column.get())) {
                // A formula column must have a DataType, as it is dereferenced here; it decides
                // alignment, number format and how a plain result is read.
                WriteFormula(row, sheetColumn, looks[i], *column->DataType,
                             ExpandFormulaTemplate({Root(), &node, row, sheetColumn}, formula->Formula));
            } else if (auto* text = dynamic_cast<const TRastor_TextColumnSpec*>(column.get())) {
                WriteValue(row, sheetColumn, looks[i], text->Text);
            }
        }
        sheetColumn += 1;
    }
    Pos().Column = sheetColumn;
}

// Renders the children below the record just written and returns false once one was cancelled.
// With the record in row 7, a skipped first child leaves row 8 unused, so the second child takes
// row 8 as well; if none follows, rowUnused hands the row to the next record.
bool TRastor_XlsxRenderer::RenderDetailChildren(TRastor_DetailDef& node, int startColumn, bool& rowUnused) {
    rowUnused = false;
    for (const auto& child : node.GetChildren()) {
        if (!rowUnused) Pos().Row += 1;
        Pos().Column = startColumn;
        // Cleared first, so that the codes read below cannot stem from an earlier node.
        SetResult(TRastor_RenderResult::Rendered);
        Render(*child);
        if (LastCode() == TRastor_RenderResult::Cancelled) return false;
        rowUnused = LastCode() == TRastor_RenderResult::Skipped;
    }
    return true;
}

// ---- 4. Node bookkeeping --------------------------------------------------------------------------------

bool TRastor_XlsxRenderer::Vetoed(TRastor_ParentDef& node) {
    // Without a handler the node is rendered. The Skipped code set here lets RenderDetailChildren
    // reuse the row.
    bool render = true;
    if (node.OnBeforeRender) node.OnBeforeRender(node, render);
    if (render) return false;
    SetResult(TRastor_RenderResult::Skipped);
    return true;
}

// The node gets a copy, because the position itself keeps moving while the node is being rendered.
void TRastor_XlsxRenderer::RecordStart(TRastor_ParentDef& node) const { node.SetStartState(Pos().Clone()); }

void TRastor_XlsxRenderer::RecordEnd(TRastor_ParentDef& node) const { node.SetEndState(Pos().Clone()); }

void TRastor_XlsxRenderer::CommitFitRange(int scope, int row1, int column1, int column2, int row2) {
    // No columns means no range: a header without columns starting at column 1 arrives here with
    // column2 = 0. Note the argument order, which is row, column, column, row.
    if (column2 < column1) {
        sheet_->Fitter().DiscardScope(scope);
        return;
    }
    fitRanges_.push_back(RangeName(row1, column1, column2, row2));
    sheet_->Fitter().CommitScope(scope, column1, column2);
}

std::string TRastor_XlsxRenderer::EffectiveCellFormat(const TRastor_ColumnSpec& column,
                                                      const TRastor_ParentDef& node) const {
    // "default-border" on a column means that it takes the format of its node. The comparison is
    // case-sensitive, unlike the lookup of names in the style.
    return column.CellFormatName == "default-border" ? node.CellFormatName : column.CellFormatName;
}

std::string TRastor_XlsxRenderer::ExpandFormula(const TRastor_ParentDef& node, std::string_view formulaTemplate) const {
    // Reads state_ directly instead of through Pos, so templates can also be expanded outside a
    // running report, as if for row 1, column 1. The Failed flag is dropped; an unresolved
    // reference shows only as the error code in the text.
    const auto* state = dynamic_cast<const TRastor_XlsxRendererState*>(state_.get());
    TRastor_FormulaContext context{Root(), &node, state ? state->Row : 1, state ? state->Column : 1};
    return ExpandFormulaTemplate(context, formulaTemplate).Text;
}

// ---- 5. Cells -------------------------------------------------------------------------------------------

TRastor_XlsxRenderer::TLook TRastor_XlsxRenderer::LookFor(std::string_view cellFormat, std::string_view dataFormat) {
    // An unknown name yields the shared defaults, so the format pointer is never null. It points
    // into the style, which therefore must not be replaced, nor that format redefined, while a
    // look is in use.
    const std::string& formatTemplate = GetStyle().GetDataFormat(dataFormat).FormatText;
    return {&GetStyle().GetCellFormat(cellFormat), formatTemplate, XlsxNumberFormat(formatTemplate)};
}

// Values keep their type in the file: texts stay texts (leading zeros and all), numbers and dates are
// numbers shown through the data format. A text with a number template keeps the general format, since
// a template meant for numbers says nothing about how a text looks.
void TRastor_XlsxRenderer::WriteValue(int row, int column, const TLook& look, const TRastor_Value& value) {
    TRastor_CellStyle style;
    style.Format = look.Cell;
    if (const auto* text = std::get_if<std::string>(&value)) {
        // The blank test has to precede front(), which needs a non-empty template. "00123" under
        // "### ##0" keeps the general format, while under "@" it gets the code "@".
        const bool masked = !IsBlankText(*text) && !IsBlankText(look.Template) && look.Template.front() != '@';
        if (!masked) style.NumberFormat = look.Code;
        if (text->empty())
            sheet_->WriteBlank(row, column, style);
        else
            sheet_->WriteText(row, column, *text, style);
    } else if (const auto* number = std::get_if<double>(&value)) {
        style.NumberFormat = look.Code;
        sheet_->WriteNumber(row, column, *number, style);
    } else if (const auto* date = std::get_if<TDateTime>(&value)) {
        WriteDate(row, column, *date, look);
    } else {
        // Blank cells are written too, so that borders and colours run on across the row.
        style.NumberFormat = look.Code;
        sheet_->WriteBlank(row, column, style);
    }
}

// A date of 0 is no date and stays empty; a date the spreadsheet cannot count is written as its text.
void TRastor_XlsxRenderer::WriteDate(int row, int column, TDateTime date, const TLook& look) {
    TRastor_CellStyle style;
    style.Format = look.Cell;
    if (date.IsZero()) {
        sheet_->WriteBlank(row, column, style);
        return;
    }
    // With an empty template the value decides: 45292 is shown as a date only, 45292.5 with its
    // time, 12:00.
    style.NumberFormat = look.Template.empty() ? (HasTime(date) ? DateTimeCode : DateCode) : look.Code;
    if (const std::optional<double> serial = SpreadsheetSerial(date)) {
        sheet_->WriteNumber(row, column, *serial, style);
    } else {
        // Replaces the date code chosen above, since the cell now holds text.
        style.NumberFormat = "@";
        sheet_->WriteText(row, column, HasTime(date) ? date.DateTimeText() : date.ShortDateText(), style);
    }
}

// Formula cells are aligned and formatted by the column's kind: whole numbers right, floating numbers
// right through the data format, dates centred, anything else left as text. A template whose references
// could not be resolved is written as its text, error code included, so the sheet shows what broke.
void TRastor_XlsxRenderer::WriteFormula(int row, int column, const TLook& look, const TRastor_DataType& type,
                                        const TRastor_Expansion& formula) {
    TRastor_CellStyle style;
    style.Format = look.Cell;
    const int kind = type.Kind();
    if (TRastor_Kind::IsInteger(kind)) {
        style.Align = TRastor_HAlign::Right;
    } else if (kind == TRastor_Kind::Float) {
        style.Align = TRastor_HAlign::Right;
        style.NumberFormat = look.Code;
    } else if (kind == TRastor_Kind::Date) {
        style.Align = TRastor_HAlign::Centre;
        style.NumberFormat = look.Template.empty() ? DateCode : look.Code;
    } else {
        style.Align = TRastor_HAlign::Left;
        style.NumberFormat = "@";
    }

    const std::string& text = formula.Text;
    // Tested first because a failed expansion may still begin with "=", for example "=SUM(Err4",
    // and must not reach the sheet as a formula.
    if (formula.Failed) {
        style.NumberFormat = "@";
        sheet_->WriteText(row, column, text, style);
    } else if (!text.empty() && text.front() == '=') {
        // A template need not be a formula: "$^field$" alone expands to a plain value. Such text
        // becomes a number where it parses as one, except in string columns, where "00123" keeps
        // its zeros.
        sheet_->WriteFormula(row, column, text, style, type.Width());
    } else if (const std::optional<double> number = kind == TRastor_Kind::String ? std::nullopt : ParseNumber(text)) {
        if (kind == TRastor_Kind::Date && *number == 0.0)
            sheet_->WriteBlank(row, column, style);
        else
            sheet_->WriteNumber(row, column, *number, style);
    } else if (text.empty()) {
        sheet_->WriteBlank(row, column, style);
    } else {
        sheet_->WriteText(row, column, text, style);
    }
}

// Moves the shared position to column 1 of the given row, so the message stands at the left edge
// even when a nested detail was being written further right.
void TRastor_XlsxRenderer::WriteMessage(int row, const char* text) {
    Pos().Row = row;
    Pos().Column = 1;
    WriteValue(row, 1, LookFor("error", "default"), std::string(text));
}

}  // namespace tulma
