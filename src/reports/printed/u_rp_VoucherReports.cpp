/*
 * Provides the options dialog, layout building and execution shared by the voucher reports, with
 * their differences described by a layout structure. The dialog works on the options handed to
 * LoadOptions through options_, and the loan boxes and the filter button act on the filter inside
 * them directly, while the remaining controls are written back by StoreOptions. Execute then
 * builds the report from those options and previews it.
 */
#include "reports/printed/u_rp_VoucherReports.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>

#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Voucher.h"
#include "model/u_model_VoucherTypes.h"
#include "reports/data/u_rd_ReportTexts.h"
#include "reports/printed/u_PageEngineMetrics.h"

namespace tulma {

TdlgReportOptionsVoucherReport::TdlgReportOptionsVoucherReport(TVoucherDialogLayout layout, QWidget* parent)
    : TdlgReportOptionsKit(layout.Caption, parent), layout_(std::move(layout)) {
    if (layout_.LoanBoxes) {
        chbShortTermLoan_ = new QCheckBox(QStringLiteral("Krátkodobé výpůjčky"), gbReportParams());
        chbShortTermLoan_->setObjectName(QStringLiteral("chbShortTermLoan"));
        chbLongTermLoan_ = new QCheckBox(QStringLiteral("Dlouhodobé výpůjčky"), gbReportParams());
        chbLongTermLoan_->setObjectName(QStringLiteral("chbLongTermLoan"));
        Params()->addRow(chbShortTermLoan_);
        Params()->addRow(chbLongTermLoan_);
        // clicked is emitted only for the user's clicks, never for setChecked while the options load.
        connect(chbShortTermLoan_, &QCheckBox::clicked, this, [this] { LoanBoxClicked(); });
        connect(chbLongTermLoan_, &QCheckBox::clicked, this, [this] { LoanBoxClicked(); });
    }
    std::function<bool()> edit;
    // Without a registered filter dialog edit stays empty, and AddFilterControls then disables the
    // button.
    if (FilterDialogs().VoucherFilter)
        edit = [this] {
            // The options are looked up at the click, not captured now, because LoadOptions runs
            // only after construction. Until then the answer is false.
            return options_ != nullptr && FilterDialogs().VoucherFilter(this, *options_->VoucherFilter, layout_.TypeGroup);
        };
    AddFilterControls(true, true, std::move(edit), [this] {
        // Before any options are loaded both descriptions are empty.
        if (options_ == nullptr) return std::pair<std::string, std::string>();
        return std::pair(options_->VoucherFilter->GetDescription(), ArticleFilterText(options_->VoucherFilter->ArticleFilter()));
    });
    AddOrderBy(VoucherOrderEntries());
    if (layout_.PrintNotes) AddPrintNotes();
    AddCountPages();
    // No options are loaded yet, so this disables OK until LoadOptions has run.
    UpdateOk();
}

void TdlgReportOptionsVoucherReport::LoadOptions(TVELDReportOptions& options) {
    // The cast throws std::bad_cast for options of another class. The dialog keeps only the
    // address, so the options must live as long as it is in use. It is set before LoadCommon,
    // whose refresh of the filter texts reads options_.
    options_ = &dynamic_cast<TqrpOptionsVoucherReport&>(options);
    LoadCommon(options);
    if (chbPrintNotes() != nullptr) chbPrintNotes()->setChecked(options_->PrintNotes);
    // A code missing from the list leaves the box as it is, at first on its first entry.
    SelectOrder(options_->OrderBy);
    if (layout_.LoanBoxes) {
        const TFilter_Voucher& filter = *options_->VoucherFilter;
        // A mask of 0 is tested separately so that it shows both boxes unticked, whatever
        // IncludesType answers for it.
        chbShortTermLoan_->setChecked(filter.VoucherTypes != 0 && filter.IncludesType(vtShortTermLoan));
        chbLongTermLoan_->setChecked(filter.VoucherTypes != 0 && filter.IncludesType(vtLongTermLoan));
    }
    UpdateOk();
}

void TdlgReportOptionsVoucherReport::StoreOptions(TVELDReportOptions& options) {
    auto& voucherOptions = dynamic_cast<TqrpOptionsVoucherReport&>(options);
    StoreCommon(options);
    if (chbPrintNotes() != nullptr) voucherOptions.PrintNotes = chbPrintNotes()->isChecked();
    // The order is overwritten only by a real selection. The voucher types are not stored here
    // because LoanBoxClicked has already put them into the filter.
    if (SelectedOrder() >= 0) voucherOptions.OrderBy = SelectedOrder();
}

void TdlgReportOptionsVoucherReport::LoanBoxClicked() {
    if (options_ == nullptr) return;
    TFilter_Voucher& filter = *options_->VoucherFilter;
    // The mask is rebuilt from zero, so types other than the two loans are dropped. Ticking only
    // the short-term box leaves just vtShortTermLoan; unticking both leaves 0, which disables OK
    // below.
    filter.VoucherTypes = 0;
    if (chbShortTermLoan_->isChecked()) filter.AddType(vtShortTermLoan);
    if (chbLongTermLoan_->isChecked()) filter.AddType(vtLongTermLoan);
    RefreshFilterTexts();
    UpdateOk();
}

void TdlgReportOptionsVoucherReport::UpdateOk() {
    bool ok = options_ != nullptr;
    // Only dialogs with loan boxes require a type; in the others a mask of 0 does not block OK.
    if (ok && layout_.LoanBoxes) ok = options_->VoucherFilter->VoucherTypes != 0;
    btOk()->setEnabled(ok);
}

// Meant for use while a row is being printed: it replaces the caption of an existing label, so the
// label must have been added to the band under this name.
void SetComputed(TBand& detail, const std::string& name, const std::string& text) {
    detail.Get<TReportLabel>(name).Caption = text;
}

namespace {

// The note line under a detail row: "Pozn.:" and the note, wrapping.
void AddNoteLine(TBand& detail, const TMemTable* data, double width, const bool printNotes) {
    const TPageFont font = ColumnFont();
    const double line = LineHeightMm(font);
    auto& note = detail.AddChild(line + 0.8);
    auto& caption = note.Add<TReportLabel>("lblNoteCaption", QRectF(20, 0, 12, line), "Pozn.:");
    caption.Font = font;
    // The caption covers 20 to 32 mm and the note starts at 33, leaving width - 33: a printable
    // width of 190 gives the note 157 mm. The height is that of one line, from which Stretch lets
    // it grow.
    auto& text = note.Add<TDataField>("fldvouc_note", QRectF(33, 0, width - 33, line), "vouc_note");
    text.Font = font;
    text.Stretch = true;
    note.BeforePrint = [data, printNotes](TBand&, bool& print) {
        // Decided anew for each row. The checks for a missing or empty table come first, so the
        // field is read only when there is a row, and a blank note takes no space.
        print = printNotes && data != nullptr && !data->IsEmpty() && !IsBlank(data->FieldByName("vouc_note").AsString());
    };
}

}  // namespace

std::unique_ptr<TFramedReport> BuildVoucherReport(const TVoucherReportLayout& layout,
                                                  const TqrpOptionsVoucherReport& options) {
    const TFilter_Voucher& filter = *options.VoucherFilter;
    TStandardFrameTexts texts;
    texts.ReportName = layout.Name;
    texts.ReportId = layout.ReportId;
    texts.HeaderFields = {{"Výdejna:", ToolCribText(filter.ToolCribId)}};
    texts.Headings = {{"Filtr:", VoucherFilterText(filter)}, {"Řazení podle:", VoucherOrderName(options.OrderBy)}};
    auto framed = std::make_unique<TFramedReport>(layout.Orientation, texts);
    TBandReport& report = framed->Report();

    TmgrVoucher& vouchers = TmgrVoucher::Instance();
    // The filter and the order are applied while the listing is fetched, so the rows are printed
    // as they arrive. The report takes over the result.
    report.SetOwnedDataSet(layout.DiscardListing ? vouchers.GetDiscardListing(filter, options.OrderBy)
                                                 : vouchers.GetVoucherListing(filter, options.OrderBy));
    // A plain pointer into the report's data set, captured by the band events below; it is valid
    // only while the report keeps that data set.
    const TMemTable* data = report.DataSet();
    AddColumns(report, FitColumns(layout.Columns, framed->Width()));
    // The columns are added first because the detail band is looked up and dereferenced here, so
    // it must exist by now.
    TBand& detail = *report.FindBand(TBandKind::Detail);
    if (layout.ComputeRow)
        detail.BeforePrint = [data, compute = layout.ComputeRow](TBand& band, bool&) {
            compute(band, *data, data->IsEmpty());
        };
    if (layout.NoteLine) AddNoteLine(detail, data, framed->Width(), options.PrintNotes);
    return framed;
}

TVoucherReport::TVoucherReport(TReportOptionsClass optionsClass, TReportDialogClass dialogClass,
                               TVoucherReportLayout layout)
    : TPrintedReport(layout.ReportId, layout.Name, std::move(optionsClass), std::move(dialogClass)),
      layout_(std::move(layout)) {}

void TVoucherReport::Execute(TVELDReportOptions& options) {
    auto& voucherOptions = dynamic_cast<TqrpOptionsVoucherReport&>(options);
    // The temporary report lives until the end of this statement, so it outlasts the preview.
    // PageCount is a switch here: it decides whether the page numbers carry the total.
    BuildVoucherReport(layout_, voucherOptions)->Preview(options.PageCount);
}

}  // namespace tulma
