/*
 * Writes one worksheet through libxlsxwriter into a temporary file beside the target, which Save
 * renames onto the target once it is complete. A cell writer first calls EnterRow, which refuses a
 * closed sheet or an earlier row and settles the height of the row being left. It then writes the
 * cell with a cached format and passes its value to Remember for later formulas; all but
 * WriteBlank also note a width. The noted widths reach the file only through ApplyFittedWidths,
 * which has to be called before Save, because Save closes the workbook without applying them.
 */
#include "reports/spreadsheet/u_rastor_XlsxSheet.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"
#include "reports/spreadsheet/u_rastor_CellMetrics.h"
#include "reports/spreadsheet/u_rastor_CellNames.h"
#include "reports/spreadsheet/u_rastor_Exceptions.h"

namespace tulma {

namespace {

std::string Unreachable(const std::filesystem::path& target, const std::string& reason) {
    return "Nelze zapsat soubor sestavy \"" + target.string() + "\": " + reason;
}

// Windows colour 0x00BBGGRR → the file library's 0xRRGGBB (whose 0 means "unset", so black is flagged).
lxw_color_t ToRgb(uint32_t windowsColor) {
    // The red and blue bytes swap places: 0x000080FF splits into red FF, green 80 and blue 00 and
    // becomes 0xFF8000.
    const uint32_t red = windowsColor & 0xFF;
    const uint32_t green = (windowsColor >> 8) & 0xFF;
    const uint32_t blue = (windowsColor >> 16) & 0xFF;
    const uint32_t rgb = (red << 16) | (green << 8) | blue;
    return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : static_cast<lxw_color_t>(rgb);
}

uint8_t ToLxwAlign(TRastor_HAlign align) {
    switch (align) {
        case TRastor_HAlign::Left: return LXW_ALIGN_LEFT;
        case TRastor_HAlign::Centre: return LXW_ALIGN_CENTER;
        case TRastor_HAlign::Right: return LXW_ALIGN_RIGHT;
        case TRastor_HAlign::General: break;
    }
    return LXW_ALIGN_NONE;
}

// Creates a unique empty file beside target; returns its path, or an empty path with errno set.
std::filesystem::path ReserveTemporary(const std::filesystem::path& target) {
    // A bare file name has an empty parent path, so the current folder is used. Staying in the
    // target's own folder lets Save finish with a plain rename instead of a copy between file
    // systems.
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    // mkstemp replaces the six X characters in place, so it needs a writable buffer with a
    // terminating zero; the chosen name is read back from it afterwards.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkstemp(buffer.data());
    if (fd < 0) return {};
    // mkstemp creates the file private to its owner; the finished report gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    ::close(fd);
    return std::filesystem::path(buffer.data());
}

// Flushes the finished file to disk before Save renames it, so that the target name is not given
// to data that may still be lost in a crash. On false, errno tells Save the reason.
bool SyncToDisk(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// The paper size code of A4 in the file format's page setup.
constexpr uint8_t kPaperA4 = 9;
// The longest sheet name the spreadsheet programs accept.
constexpr int kSheetNameLength = 31;

}  // namespace

std::string SheetNameOf(std::string_view name) {
    // Forbidden characters go first because removing them can expose a new edge: "[ Sklad ]"
    // becomes " Sklad " and only then "Sklad".
    const std::string allowed = RemoveChars(name, "[]:*?/\\");
    std::string_view trimmed = allowed;
    auto edge = [](char c) { return c == ' ' || c == '\'' || c == '\t'; };
    while (!trimmed.empty() && edge(trimmed.front())) trimmed.remove_prefix(1);
    while (!trimmed.empty() && edge(trimmed.back())) trimmed.remove_suffix(1);
    std::string result = Utf8Left(trimmed, kSheetNameLength);
    // Cutting may leave a space or an apostrophe at the new end.
    while (!result.empty() && edge(result.back())) result.pop_back();
    return result.empty() ? std::string("List1") : result;
}

// Checks the target before reserving anything, so a bad path fails without creating a file. On
// success the object owns both the temporary file and the open workbook until Save or the
// destructor releases them.
TRastor_XlsxSheet::TRastor_XlsxSheet(std::filesystem::path target, std::string_view sheetName)
    : target_(std::move(target)) {
    if (target_.empty() || target_.filename().empty())
        throw ERastor_ExcelUnreachable(Unreachable(target_, "chybí název souboru"));
    const std::filesystem::path folder = target_.parent_path().empty() ? "." : target_.parent_path();
    std::error_code error;
    // The overload with an error code returns false instead of throwing, so a folder that cannot
    // be examined is reported like a missing one.
    if (!std::filesystem::is_directory(folder, error))
        throw ERastor_ExcelUnreachable(Unreachable(target_, "složka neexistuje"));
    if (std::filesystem::is_directory(target_, error))
        throw ERastor_ExcelUnreachable(Unreachable(target_, "cesta je složka"));
    temporary_ = ReserveTemporary(target_);
    if (temporary_.empty())
        throw ERastor_ExcelUnreachable(Unreachable(target_, std::generic_category().message(errno)));
    // Rows are written in order, so the sheet keeps one row in memory whatever the size of the report.
    lxw_workbook_options options{};
    // In this mode the library flushes a row as soon as a later one is touched, which is why
    // EnterRow insists on ascending rows and sets a row's height before leaving it.
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    workbook_ = workbook_new_opt(temporary_.c_str(), &options);
    const std::string name = SheetNameOf(sheetName);
    worksheet_ = workbook_ ? workbook_add_worksheet(workbook_, name.c_str()) : nullptr;
    if (!worksheet_) {
        // The destructor does not run when a constructor throws, so the workbook and the temporary
        // file have to be released here.
        RemoveTemporary();
        throw ERastor_ExcelUnreachable(Unreachable(target_, "nedostatek paměti"));
    }
    // Without a paper size a spreadsheet program prints on its own default, which may be Letter.
    worksheet_set_paper(worksheet_, kPaperA4);
}

TRastor_XlsxSheet::~TRastor_XlsxSheet() { RemoveTemporary(); }

// Frees the workbook without writing it, then deletes the temporary file. Both members are reset,
// so repeated calls do nothing, and neither does the destructor after a successful Save. A failed
// deletion is ignored because this runs in the destructor and just before another error is raised.
void TRastor_XlsxSheet::RemoveTemporary() noexcept {
    if (workbook_) {
        lxw_workbook_free(workbook_);
        workbook_ = nullptr;
        worksheet_ = nullptr;
    }
    if (!temporary_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
        temporary_.clear();
    }
}

void TRastor_XlsxSheet::SetLandscape() {
    if (worksheet_) worksheet_set_landscape(worksheet_);
}

lxw_format* TRastor_XlsxSheet::FormatFor(const TRastor_CellStyle& style) {
    const TRastor_CellFormat& format = style.Format ? *style.Format : TRastor_Style::DefaultCellFormat();
    // Values that lead to the same look are folded together so they share one file format: border
    // widths 1 and 3 both give 1, and an unset or negative font size gives 0. An attribute added
    // to the format below must also enter this key, or cells with different looks would share a
    // format.
    TFormatKey key{style.NumberFormat,
                   static_cast<int>(style.Align),
                   format.FontSize > 0 ? format.FontSize : 0,
                   format.Border > 0 ? 1 : 0,
                   format.FontColor,
                   format.InteriorColor,
                   format.Bold};
    auto found = formats_.find(key);
    if (found != formats_.end()) return found->second;

    // The workbook owns the format, so the cached pointers are valid only until it is closed. The
    // writers call EnterRow first, which raises on a closed sheet before a stale pointer could be
    // used.
    lxw_format* created = workbook_add_format(workbook_);
    if (!created) throw Exception("Nelze vytvořit formát buňky sestavy");
    if (!style.NumberFormat.empty()) format_set_num_format(created, style.NumberFormat.c_str());
    if (style.Align != TRastor_HAlign::General) format_set_align(created, ToLxwAlign(style.Align));
    if (format.FontSize > 0) format_set_font_size(created, format.FontSize);
    if (format.FontColor != TRastor_CellFormat::ColorNotSet) format_set_font_color(created, ToRgb(format.FontColor));
    if (format.InteriorColor != TRastor_CellFormat::ColorNotSet) {
        format_set_pattern(created, LXW_PATTERN_SOLID);
        format_set_bg_color(created, ToRgb(format.InteriorColor));
    }
    if (format.Border > 0) format_set_border(created, LXW_BORDER_THIN);
    if (format.Bold) format_set_bold(created);
    formats_.emplace(std::move(key), created);
    return created;
}

void TRastor_XlsxSheet::EnterRow(int row, const TRastor_CellStyle& style) {
    if (!worksheet_) throw Exception("List sestavy je už uzavřen");
    if (row < 1 || row > static_cast<int>(LXW_ROW_MAX))
        throw Exception("Řádek " + std::to_string(row) + " je mimo list sestavy");
    if (row < currentRow_)
        throw Exception("Řádek " + std::to_string(row) + " sestavy už byl zapsán");
    // FinishRow reads the current row's number and font, so it must run before they are reset.
    // Going from row 5 to row 8 settles the height of row 5 and leaves rows 6 and 7 without an
    // explicit one.
    if (row > currentRow_) {
        FinishRow();
        currentRow_ = row;
        currentRowFont_ = 0;
        currentRowLastColumn_ = 0;
    }
    // The largest font decides the row's height: cells of 12 and then 18 points leave 18. A cell
    // without its own size counts as the default size.
    const int size = style.Format && style.Format->FontSize > 0 ? style.Format->FontSize : DefaultFontSize;
    currentRowFont_ = std::max(currentRowFont_, size);
}

void TRastor_XlsxSheet::FinishRow() {
    // A row whose largest font is the default size keeps the height the spreadsheet program gives
    // it; a smaller or larger one gets an explicit height.
    if (currentRow_ < 1 || currentRowFont_ == 0 || currentRowFont_ == DefaultFontSize) return;
    Check(worksheet_set_row(worksheet_, static_cast<lxw_row_t>(currentRow_ - 1), FittingRowHeight(currentRowFont_),
                            nullptr),
          currentRow_, 1);
}

void TRastor_XlsxSheet::Check(int error, int row, int column) const {
    if (error == LXW_NO_ERROR) return;
    std::string cell;
    // If the position cannot be named in A1 notation, the message shows plain numbers such as
    // "5/0", so the library's own error is still the one reported.
    try {
        cell = RangeName(row, column, column, row);
    } catch (const Exception&) {
        cell = std::to_string(row) + "/" + std::to_string(column);
    }
    throw Exception("Nelze zapsat buňku " + cell + " sestavy: " + lxw_strerror(static_cast<lxw_error>(error)));
}

void TRastor_XlsxSheet::NoteWidth(int column, int characters, const TRastor_CellStyle& style) {
    const TRastor_CellFormat& format = style.Format ? *style.Format : TRastor_Style::DefaultCellFormat();
    fitter_.Note(column, FittingWidth(characters, format.FontSize, format.Bold));
}

// The view is copied because the library needs a terminating zero. EnterRow does not check the
// column: column 0 wraps to 65535 in the library's 16-bit index, which the library refuses and
// Check turns into an Exception.
void TRastor_XlsxSheet::WriteText(int row, int column, std::string_view text, const TRastor_CellStyle& style) {
    EnterRow(row, style);
    const std::string value(text);
    Check(worksheet_write_string(worksheet_, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(column - 1),
                                 value.c_str(), FormatFor(style)),
          row, column);
    NoteWidth(column, LongestLineLength(text), style);
    Remember(row, column, TRastor_FormulaValue(value));
}

void TRastor_XlsxSheet::WriteNumber(int row, int column, double value, const TRastor_CellStyle& style) {
    EnterRow(row, style);
    Check(worksheet_write_number(worksheet_, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(column - 1),
                                 value, FormatFor(style)),
          row, column);
    // The width comes from the number as its format displays it, not from the digits of the raw
    // value.
    NoteWidth(column, NumberDisplayLength(value, style.NumberFormat), style);
    Remember(row, column, TRastor_FormulaValue(value));
}

void TRastor_XlsxSheet::WriteBlank(int row, int column, const TRastor_CellStyle& style) {
    EnterRow(row, style);
    Check(worksheet_write_blank(worksheet_, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(column - 1),
                                FormatFor(style)),
          row, column);
    // No width is noted for an empty cell, but its blank value is remembered so that a formula can
    // read it at once, even as the last cell of the row.
    Remember(row, column, TRastor_FormulaValue());
}

// A stored result would be shown as it stands by programs that do not recalculate on load (LibreOffice by
// default), so the cell carries an empty result and every program computes the formula itself.
void TRastor_XlsxSheet::WriteFormula(int row, int column, std::string_view formula, const TRastor_CellStyle& style,
                                     int expectedLength) {
    EnterRow(row, style);
    const std::string value(formula);
    Check(worksheet_write_formula_str(worksheet_, static_cast<lxw_row_t>(row - 1),
                                      static_cast<lxw_col_t>(column - 1), value.c_str(), FormatFor(style), ""),
          row, column);
    std::optional<TRastor_FormulaValue> result;
    // References are resolved through ValueAt, so a formula can be evaluated only from cells
    // already reached. If B2 holds 1200 and B3 holds 34.5, =SUM(B2:B3) in B4 gives 1234.5, and the
    // column is fitted to that number as formatted.
    if (remember_)
        result = EvaluateFormula(value, [this](int r, int c) { return ValueAt(r, c); });
    if (const double* number = result ? std::get_if<double>(&*result) : nullptr)
        NoteWidth(column, NumberDisplayLength(*number, style.NumberFormat), style);
    else if (const std::string* text = result ? std::get_if<std::string>(&*result) : nullptr)
        NoteWidth(column, LongestLineLength(*text), style);
    else
        NoteWidth(column, expectedLength, style);
    // The result is kept even when it is nullopt, so later formulas see this cell as unknown
    // rather than blank. A known result can feed further formulas, such as a total of subtotals.
    Remember(row, column, std::move(result));
}

void TRastor_XlsxSheet::Remember(int row, int column, std::optional<TRastor_FormulaValue> value) {
    currentRowLastColumn_ = std::max(currentRowLastColumn_, column);
    if (!remember_) return;
    // Sixteen bits are enough for the column, as a sheet has at most 16384 of them: row 3, column
    // 2 gives 3 × 65536 + 2 = 196610.
    values_[(static_cast<uint64_t>(row) << 16) | static_cast<uint64_t>(column)] = std::move(value);
}

std::optional<TRastor_FormulaValue> TRastor_XlsxSheet::ValueAt(int row, int column) const {
    if (!remember_ || row < 1 || column < 1) return std::nullopt;
    const auto found = values_.find((static_cast<uint64_t>(row) << 16) | static_cast<uint64_t>(column));
    if (found != values_.end()) return found->second;
    // With column 4 the last one written in row 5, an unwritten cell in column 2 is blank, while
    // column 6 may still be filled and stays unknown. Cells written before RememberValues would
    // also read as blank here, so it has to be turned on before the first cell a formula refers
    // to.
    const bool passed = row < currentRow_ || (row == currentRow_ && column < currentRowLastColumn_);
    if (passed) return TRastor_FormulaValue();
    return std::nullopt;
}

// Can run after the last cell because the library writes column widths only when the workbook is
// closed. A column without a positive width keeps the program's default, and after Save the call
// has no effect.
void TRastor_XlsxSheet::ApplyFittedWidths() {
    if (!worksheet_) return;
    for (const auto& [column, width] : fitter_.FittedWidths()) {
        if (width <= 0.0) continue;
        const auto index = static_cast<lxw_col_t>(column - 1);
        Check(worksheet_set_column(worksheet_, index, index, width, nullptr), 1, column);
    }
}

void TRastor_XlsxSheet::Save() {
    if (!workbook_) throw ERastor_ExcelUnreachable(Unreachable(target_, "soubor už byl uzavřen"));
    try {
        // The last row has no following row to trigger its height, so it is settled here, while
        // the workbook is still open.
        FinishRow();
    } catch (const Exception& error) {
        RemoveTemporary();
        throw ERastor_ExcelUnreachable(Unreachable(target_, error.Message()));
    }
    const lxw_error closed = workbook_close(workbook_);  // frees the workbook whatever the outcome
    // Cleared before the result is examined, so that RemoveTemporary does not free the workbook a
    // second time.
    workbook_ = nullptr;
    worksheet_ = nullptr;
    if (closed != LXW_NO_ERROR) {
        RemoveTemporary();
        throw ERastor_ExcelUnreachable(Unreachable(target_, lxw_strerror(closed)));
    }
    if (!SyncToDisk(temporary_)) {
        // The reason is taken first because deleting the temporary file can change errno.
        const std::string reason = std::generic_category().message(errno);
        RemoveTemporary();
        throw ERastor_ExcelUnreachable(Unreachable(target_, reason));
    }
    std::error_code error;
    // Within one folder the rename replaces the old file in a single step, so a reader finds
    // either the previous report or the complete new one.
    std::filesystem::rename(temporary_, target_, error);
    if (error) {
        RemoveTemporary();
        throw ERastor_ExcelUnreachable(Unreachable(target_, error.message()));
    }
    // The file now belongs to the target name, so the destructor has nothing left to delete.
    temporary_.clear();
}

}  // namespace tulma
