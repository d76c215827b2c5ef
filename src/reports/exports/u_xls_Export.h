// The work object of a spreadsheet export: the working data set, the definition tree (title, label lines,
// header, detail), the column list and the renderer of one run; each export fills in its own parts.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "reports/spreadsheet/u_rastor_ColumnSpec.h"
#include "reports/spreadsheet/u_rastor_Definitions.h"
#include "reports/spreadsheet/u_rastor_XlsxRenderer.h"
#include "store/u_MemTable.h"

namespace tulma {

// How a column shows its field: a text of a width, a date, an amount (three decimals) or a price.
enum class TXLSColumnKind { Text, Date, Amount, Price };

class TXLSExport {
public:
    TXLSExport();
    virtual ~TXLSExport();
    TXLSExport(const TXLSExport&) = delete;
    TXLSExport& operator=(const TXLSExport&) = delete;

    // Builds the title, the label lines, the columns and the working data set. An empty data set raises
    // EVELDException "Sestava je prázdná" before anything is written; errors of the managers propagate.
    void Prepare();

    // Renders the prepared sheet into path under the progress dialog "Převod do Excelu" / "Zapisuji data
    // ...", whose Stop ends the detail before the next record. An error is shown with "Nelze vytvořit
    // sestavu!" and not passed on. True when a file was written at path (also after Stop, or after an
    // error once the sheet had begun).
    bool RenderWithProgress(const std::filesystem::path& path);
    // Renders the prepared sheet into path without any window; errors propagate.
    void RenderToFile(const std::filesystem::path& path);

    // The working data set (after Prepare), the tree and the renderer of the last render.
    const TMemTable* Data() const { return data_.get(); }
    const TRastor_ReportDef& Root() const { return root_; }
    TRastor_XlsxRenderer* Renderer() const { return renderer_.get(); }

protected:
    // The text of cell A1.
    virtual std::string Title() const = 0;
    // The name of the workbook's sheet: the export's name, its title without the leading "Excel - " and
    // the date that follows the name.
    virtual std::string SheetName() const;
    // The export's identifier, shown in the last label line "Sestava:".
    virtual std::string ReportId() const = 0;
    // Adds the export's own label lines with AddLabelLine, in their order; "Zpracováno:" and "Sestava:"
    // follow them in every export.
    virtual void AddLabelLines() = 0;
    // Adds the columns with AddColumn, left to right.
    virtual void AddColumns() = 0;
    // The working data set, complete, in the order of the sheet.
    virtual std::unique_ptr<TMemTable> BuildData() = 0;
    // The data format of price columns ("cislo2" unless an export shows prices unformatted).
    virtual std::string PriceDataFormat() const { return "cislo2"; }

    // One line: label in column A, value in column B.
    void AddLabelLine(const std::string& name, const std::string& label, const std::string& value);
    // textWidth is the width of a text column in characters (ignored for the other kinds).
    void AddColumn(const std::string& caption, const std::string& field, TXLSColumnKind kind, int textWidth = 0);

private:
    std::unique_ptr<TRastor_XlsxRenderer> NewRenderer(const std::filesystem::path& path) const;

    TRastor_ReportDef root_{"ROOT", 1};
    TRastor_ColumnList columns_;
    std::unique_ptr<TMemTable> data_;
    std::unique_ptr<TRastor_XlsxRenderer> renderer_;
    bool prepared_ = false;
};

// A work object over options of TOptions, which must outlive it.
template <class TOptions>
class TXLSExportOf : public TXLSExport {
public:
    explicit TXLSExportOf(const TOptions& options) : options_(options) {}

protected:
    const TOptions& Options() const { return options_; }

private:
    const TOptions& options_;
};

// "  Dne:" followed by the date of now: what the titles of the stock exports end with.
std::string TitleDateSuffix();

}  // namespace tulma
