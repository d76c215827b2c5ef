/*
 * Prints stored material grouped under the storage place where it lies. The dialog edits the
 * article filter through callbacks and adds a condition on the place name, which StoreOptions
 * writes into the storage place filter. Execute passes the article, storage place and storage
 * filters to BuildStorageByPlaceSet, hands the result to the report and builds a group header per
 * place with one detail line per stored item.
 */
#include "reports/printed/u_rp_ulozenimaterialupozice.h"

#include <QGroupBox>

#include "reports/data/u_rd_ReportTexts.h"
#include "reports/data/u_rd_StorageByPlace.h"
#include "reports/framework/u_FilterDialogs.h"
#include "reports/printed/u_dlg_StoragePlaceName.h"
#include "reports/printed/u_rp_ReportKit.h"

namespace tulma {

TdlgReportOptionsUlozeniMaterialuPozice::TdlgReportOptionsUlozeniMaterialuPozice(QWidget* parent)
    : TdlgReportOptionsKit("Sestava - Uložení materiálu dle pozic", parent) {
    std::function<bool()> edit;
    // Without a registered article filter dialog, edit stays an empty function. Otherwise it
    // passes on the options' own filter and returns the dialog's result.
    if (FilterDialogs().ArticleFilter)
        edit = [this] { return options_ != nullptr && FilterDialogs().ArticleFilter(this, *options_->ArticleFilter); };
    AddFilterControls(false, true, std::move(edit), [this] {
        return std::pair(std::string(), options_ != nullptr ? ArticleFilterText(options_->ArticleFilter.get()) : "");
    });
    name_ = new TStoragePlaceNameControls(gbReportParams(), *Params());
    AddCountPages();
}

// The callbacks from the constructor work on these options later, so the object must outlive their
// use. Before loading, edit returns false and the filter text is empty.
void TdlgReportOptionsUlozeniMaterialuPozice::LoadOptions(TVELDReportOptions& options) {
    options_ = &dynamic_cast<TqrpOptionsUlozeniMaterialuPozice&>(options);
    LoadCommon(options);
}

void TdlgReportOptionsUlozeniMaterialuPozice::StoreOptions(TVELDReportOptions& options) {
    StoreCommon(options);
    // The name condition goes straight into the filter that Execute uses for both the heading and
    // the data. LoadOptions does not set these controls from the options.
    name_->StoreInto(*dynamic_cast<TqrpOptionsUlozeniMaterialuPozice&>(options).StoragePlaceFilter);
}

namespace {

class TReportUlozeniMaterialuPozice : public TPrintedReport {
public:
    TReportUlozeniMaterialuPozice()
        : TPrintedReport("TUL-310-ump", "Uložení materiálu dle pozic", TReportOptionsClass::Of<TqrpOptionsUlozeniMaterialuPozice>(), DialogClassOf<TdlgReportOptionsUlozeniMaterialuPozice>()) {}

    void Execute(TVELDReportOptions& baseOptions) override {
        auto& options = dynamic_cast<TqrpOptionsUlozeniMaterialuPozice&>(baseOptions);
        TStandardFrameTexts texts = FrameTexts();
        // The crib comes from the storage filter, not from the storage place filter.
        texts.HeaderFields = {{"Výdejna:", ToolCribText(options.StorageFilter->ToolCribId)}};
        texts.StateDate = TodayText();
        texts.Headings = {{"Filtr - úložná místa:", options.StoragePlaceFilter->GetDescription()},
                          {"Filtr - materiál:", options.ArticleFilter->GetDescription()},
                          {"Dne:", TodayText()}};
        TFramedReport framed(QPageLayout::Portrait, texts);
        TBandReport& report = framed.Report();
        // The report takes over the data set, so it stays available through printing and the
        // preview.
        report.SetOwnedDataSet(
            BuildStorageByPlaceSet(*options.ArticleFilter, *options.StoragePlaceFilter, *options.StorageFilter));

        using A = TTextAlign;
        auto place = FitColumns({FieldColumn("Místo", "stpl_nm", 40), FieldColumn("Popis", "stpl_desc", 150, A::Left, true)},
                                framed.Width());
        // Set before the layout is used, so both the column header and the group line get the bold
        // place name.
        place[0].Bold = true;
        const auto rows = FitColumns({FieldColumn("Číslo mat.", "_artno", 20),
                                      FieldColumn("Materiál", "_combined_nm", 70, A::Left, true),
                                      FieldColumn("Množství", "stor_am", 22, A::Right), FieldColumn("MJ", "uom_abbr", 10),
                                      FieldColumn("Kus", "_pieceno", 10, A::Center),
                                      FieldColumn("Inventární číslo", "pice_asset_no", 30)},
                                     framed.Width());
        // Two caption lines, in the order in which the lines print: the place first, then its
        // items.
        AddColumnHeader(report, {place, rows});
        auto& group = report.AddBand(TBandKind::GroupHeader, 0);
        // Grouping goes by the place's id, so two places with the same name still get separate
        // headers.
        group.GroupField = "stpl_id";
        group.Height = AddDetailLine(group, place, 1.0) + 0.5;
        AddDetail(report, {rows});
        // Comes last, when all bands and the data set are in place.
        framed.Preview(options.PageCount);
    }
};

}  // namespace

std::unique_ptr<TVELDReport> CreateUlozeniMaterialuPoziceReport() { return std::make_unique<TReportUlozeniMaterialuPozice>(); }

}  // namespace tulma
