/*
 * Builds one spreadsheet from the parts a derived export supplies and renders it into a workbook.
 * Prepare collects title, label lines, columns and data through the virtual hooks and hangs them
 * on one definition tree. NewRenderer then makes a fresh renderer with the cell formats the tree
 * refers to, and either render method passes the tree through it. Prepare has to succeed once
 * before either of them is called.
 */
#include "reports/exports/u_xls_Export.h"

#include <string_view>

#include "foundation/u_ErrorDisplay.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_UserInteraction.h"
#include "widgets/u_ProgressDialog.h"
#include "reports/printed/u_rp_ReportKit.h"

namespace tulma {

namespace {

constexpr const char* ErrorContext = "Nelze vytvořit sestavu!";
constexpr uint32_t LightYellow = 0x99FFFF;

const TRastor_DataType* TypeOf(TXLSColumnKind kind, int textWidth) {
    switch (kind) {
        case TXLSColumnKind::Date: return TRastor_DataType::DateType();
        case TXLSColumnKind::Amount: return TRastor_DataType::AmountType();
        case TXLSColumnKind::Price: return TRastor_DataType::PriceType();
        case TXLSColumnKind::Text: break;
    }
    return TRastor_DataType::TextType(textWidth);
}

}  // namespace

TXLSExport::TXLSExport() = default;
TXLSExport::~TXLSExport() = default;

void TXLSExport::Prepare() {
    if (prepared_) throw Exception("Export je už připraven");
    root_.Add(std::make_unique<TRastor_TitleDef>("TITLE", Title()));
    root_.Add(std::make_unique<TRastor_TextDef>("B1", ""));
    AddLabelLines();
    AddLabelLine("PZpracovano", "Zpracováno:", ProcessedAtText());
    AddLabelLine("PSestava", "Sestava:", ReportId());
    AddColumns();
    data_ = BuildData();
    // Checked before the header and detail are added, so the detail definition is never given a
    // null data set.
    if (!data_ || data_->IsEmpty()) throw EVELDException("Sestava je prázdná");
    root_.Add(std::make_unique<TRastor_TextDef>("B2", ""));
    // Header and detail point to the same column list, which keeps each caption above its values;
    // the list and the data set must live as long as the tree is rendered.
    root_.Add(std::make_unique<TRastor_ColHeaderDef>("DETAIL_COLH", &columns_)).CellFormatName = "headerformat_font8";
    root_.Add(std::make_unique<TRastor_DetailDef>("DETAIL", data_.get(), &columns_)).ZeroAsBlank = true;
    // Set last, so NewRenderer still refuses an object whose Prepare threw halfway.
    prepared_ = true;
}

void TXLSExport::AddLabelLine(const std::string& name, const std::string& label, const std::string& value) {
    // The value is added as a child of its label, under the label's name plus "_V": "PSestava"
    // gets the child "PSestava_V".
    root_.Add(std::make_unique<TRastor_TextDef>(name, label)).Add(std::make_unique<TRastor_TextDef>(name + "_V", value));
}

void TXLSExport::AddColumn(const std::string& caption, const std::string& field, TXLSColumnKind kind, int textWidth) {
    // Text and date columns keep "default"; textWidth reaches only the type of a text column.
    std::string dataFormat = "default";
    if (kind == TXLSColumnKind::Amount) dataFormat = "cislo3";
    if (kind == TXLSColumnKind::Price) dataFormat = PriceDataFormat();
    columns_.push_back(std::make_unique<TRastor_DataColumnSpec>(caption, "cellformat_font8", dataFormat, field,
                                                                TypeOf(kind, textWidth)));
}

std::unique_ptr<TRastor_XlsxRenderer> TXLSExport::NewRenderer(const std::filesystem::path& path) const {
    if (!prepared_) throw Exception("Export není připraven");
    auto renderer = std::make_unique<TRastor_XlsxRenderer>(path);
    renderer->SetSheetName(SheetName());
    renderer->SetStyle(renderer->CreateDefaultStyle(true));
    // The two names must match those given to the header in Prepare and to the columns in
    // AddColumn; both formats differ only in the header's fill colour.
    renderer->GetStyle().AddCellFormat(
        "headerformat_font8", std::make_unique<TRastor_CellFormat>(LightYellow, TRastor_CellFormat::ColorNotSet, 1, 8));
    renderer->GetStyle().AddCellFormat(
        "cellformat_font8",
        std::make_unique<TRastor_CellFormat>(TRastor_CellFormat::ColorNotSet, TRastor_CellFormat::ColorNotSet, 1, 8));
    return renderer;
}

void TXLSExport::RenderToFile(const std::filesystem::path& path) {
    renderer_ = NewRenderer(path);
    // Moves the data set back to its first record, so a second render does not depend on where an
    // earlier one stopped.
    data_->First();
    renderer_->Render(root_);
}

bool TXLSExport::RenderWithProgress(const std::filesystem::path& path) {
    renderer_ = NewRenderer(path);
    // The callbacks hold a plain pointer; renderer_ keeps the object alive until RunWithProgress
    // returns.
    TRastor_XlsxRenderer* renderer = renderer_.get();
    RunWithProgress(
        renderer, "Převod do Excelu", "Zapisuji data ...",
        [this, renderer] {
            // Every error ends here: the dialog closes normally and the user reads what went wrong.
            try {
                data_->First();
                renderer->Render(root_);
            } catch (const std::exception& error) {
                ShowError(ErrorContext, &error, true);
            } catch (...) {
                ShowErrorMessage(ErrorContext, true);
            }
        },
        [renderer] { renderer->Cancel(); });
    std::error_code error;
    // An empty file counts as not written, because the path may have been reserved with zero bytes
    // beforehand; a missing file gives false through the first test.
    return std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) > 0;
}

namespace {
constexpr std::string_view kTitlePrefix = "Excel - ";
constexpr std::string_view kDateSuffixStart = "  Dne:";
}  // namespace

std::string TitleDateSuffix() { return std::string(kDateSuffixStart) + TodayText(); }

std::string TXLSExport::SheetName() const {
    std::string name = Title();
    if (name.starts_with(kTitlePrefix)) name.erase(0, kTitlePrefix.size());
    // Cuts at the same marker TitleDateSuffix writes, so both must share the constant: "Excel -
    // Doklady  Dne:" plus a date becomes "Doklady".
    if (const size_t date = name.find(kDateSuffixStart); date != std::string::npos) name.erase(date);
    return name;
}

}  // namespace tulma
