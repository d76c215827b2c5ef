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
    if (FilterDialogs().VoucherFilter) edit = [this] { return EditFilter(); };
    AddFilterControls(true, true, std::move(edit), [this] {
        return std::pair(filter_.GetDescription(), ArticleFilterText(filter_.ArticleFilter()));
    });
    AddOrderBy(VoucherOrderEntries());
    if (layout_.PrintNotes) AddPrintNotes();
    AddCountPages();
    UpdateOk();
}

void TdlgReportOptionsVoucherReport::LoadOptions(TVELDReportOptions& options) {
    auto& listing = OptionsAs<TqrpOptionsVoucherListing>(options);
    filter_.Assign(*listing.VoucherFilter);
    LoadCommon(options);
    if (chbPrintNotes() != nullptr) chbPrintNotes()->setChecked(OptionsAs<TqrpOptionsVoucherReport>(options).PrintNotes);
    SelectOrder(listing.OrderBy);
    FilterChanged();
}

void TdlgReportOptionsVoucherReport::StoreOptions(TVELDReportOptions& options) {
    auto& listing = OptionsAs<TqrpOptionsVoucherListing>(options);
    StoreCommon(options);
    if (chbPrintNotes() != nullptr) OptionsAs<TqrpOptionsVoucherReport>(options).PrintNotes = chbPrintNotes()->isChecked();
    if (SelectedOrder() >= 0) listing.OrderBy = SelectedOrder();
    listing.VoucherFilter->Assign(filter_);
}

bool TdlgReportOptionsVoucherReport::EditFilter() {
    if (!FilterDialogs().VoucherFilter(this, filter_, layout_.TypeGroup)) return false;
    FilterChanged();
    return true;
}

void TdlgReportOptionsVoucherReport::FilterChanged() {
    if (layout_.LoanBoxes) {
        chbShortTermLoan_->setChecked(filter_.VoucherTypes != 0 && filter_.IncludesType(vtShortTermLoan));
        chbLongTermLoan_->setChecked(filter_.VoucherTypes != 0 && filter_.IncludesType(vtLongTermLoan));
    }
    RefreshFilterTexts();
    UpdateOk();
}

void TdlgReportOptionsVoucherReport::LoanBoxClicked() {
    filter_.VoucherTypes = 0;
    if (chbShortTermLoan_->isChecked()) filter_.AddType(vtShortTermLoan);
    if (chbLongTermLoan_->isChecked()) filter_.AddType(vtLongTermLoan);
    RefreshFilterTexts();
    UpdateOk();
}

// An empty type set would list every voucher type, which is not a list of loans.
void TdlgReportOptionsVoucherReport::UpdateOk() {
    btOk()->setEnabled(!layout_.LoanBoxes || filter_.VoucherTypes != 0);
}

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
    auto& text = note.Add<TDataField>("fldvouc_note", QRectF(33, 0, width - 33, line), "vouc_note");
    text.Font = font;
    text.Stretch = true;
    note.BeforePrint = [data, printNotes](TBand&, bool& print) {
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
    report.SetOwnedDataSet(layout.DiscardListing ? vouchers.GetDiscardListing(filter, options.OrderBy)
                                                 : vouchers.GetVoucherListing(filter, options.OrderBy));
    const TMemTable* data = report.DataSet();
    AddColumns(report, FitColumns(layout.Columns, framed->Width()));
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
    BuildVoucherReport(layout_, OptionsAs<TqrpOptionsVoucherReport>(options))->Preview(options.PageCount);
}

}  // namespace tulma
