/*
 * Prints a plain list of storage places with their descriptions. The dialog adds a condition on
 * the place name, StoreOptions writes it into the options' storage place filter, and Execute uses
 * that one filter for the crib in the header, the heading text and the query, so the printed
 * description matches the rows.
 */
#include "reports/printed/u_rp_uloznamista.h"

#include <QGroupBox>

#include "reports/data/u_rd_ReportTexts.h"
#include "reports/printed/u_dlg_StoragePlaceName.h"
#include "reports/printed/u_rp_ReportKit.h"

namespace tulma {

TdlgReportOptionsUloznaMista::TdlgReportOptionsUloznaMista(QWidget* parent)
    : TdlgReportOptionsKit("Sestava - Úložná místa", parent) {
    // The controls get both the group box and its form, so they can add their own rows; the page
    // count option is added after them.
    name_ = new TStoragePlaceNameControls(gbReportParams(), *Params());
    AddCountPages();
}

// Only the common part is loaded; the name controls are not set from the filter.
void TdlgReportOptionsUloznaMista::LoadOptions(TVELDReportOptions& options) { LoadCommon(options); }

void TdlgReportOptionsUloznaMista::StoreOptions(TVELDReportOptions& options) {
    StoreCommon(options);
    // Options of another class raise std::bad_cast here.
    name_->StoreInto(*dynamic_cast<TqrpOptionsUloznaMista&>(options).StoragePlaceFilter);
}

namespace {

class TReportUloznaMista : public TPrintedReport {
public:
    TReportUloznaMista()
        : TPrintedReport("TUL-300-ulm", "Úložná místa", TReportOptionsClass::Of<TqrpOptionsUloznaMista>(), DialogClassOf<TdlgReportOptionsUloznaMista>()) {}

    void Execute(TVELDReportOptions& baseOptions) override {
        auto& options = dynamic_cast<TqrpOptionsUloznaMista&>(baseOptions);
        TStandardFrameTexts texts = FrameTexts();
        texts.HeaderFields = {{"Výdejna:", ToolCribText(options.StoragePlaceFilter->ToolCribId)}};
        texts.Headings = {{"Filtr:", options.StoragePlaceFilter->GetDescription()}};
        TFramedReport framed(QPageLayout::Portrait, texts);
        // The report owns the list returned by the manager and keeps it until the preview is done.
        framed.Report().SetOwnedDataSet(TmgrStoragePlace::Instance().List(*options.StoragePlaceFilter));
        // The nominal widths, 45 and 145, add up to 190 before FitColumns adapts them to the
        // frame.
        AddColumns(framed.Report(), FitColumns({FieldColumn("Název místa", "stpl_nm", 45),
                                                FieldColumn("Popis", "stpl_desc", 145, TTextAlign::Left, true)},
                                               framed.Width()));
        framed.Preview(options.PageCount);
    }
};

}  // namespace

std::unique_ptr<TVELDReport> CreateUloznaMistaReport() { return std::make_unique<TReportUloznaMista>(); }

}  // namespace tulma
