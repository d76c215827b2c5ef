/*
 * Lists the stock cards to order, grouped by crib, with the order's value summed up at the end.
 * The dialog only carries the crib choice to and from the options; Execute passes them to
 * BuildMaterialKObjednaniReport and previews the layout it returns. The builder works out the
 * totals from the data set before the report takes it over, then adds the column header, crib
 * header, detail and summary bands.
 */
#include "reports/printed/u_rp_materialkobjednani.h"

#include "foundation/u_TextUtils.h"
#include "reports/data/u_rd_ArticlesToOrder.h"
#include "reports/data/u_rd_ReportTexts.h"
#include "reports/printed/u_PageEngineColumns.h"

namespace tulma {

TdlgReportOptionsMaterialKObjednani::TdlgReportOptionsMaterialKObjednani(const std::string& caption, QWidget* parent)
    : TdlgReportOptionsKit(caption, parent) {
    AddToolCribChoice();
    AddCountPages();
}

void TdlgReportOptionsMaterialKObjednani::LoadOptions(TVELDReportOptions& options) {
    LoadCommon(options);
    // The constructor has already added the crib choice, so there is a list to select in.
    SelectToolCrib(OptionsAs<TqrpOptionsMaterialKObjednani>(options).ToolCribId);
}

void TdlgReportOptionsMaterialKObjednani::StoreOptions(TVELDReportOptions& options) {
    StoreCommon(options);
    OptionsAs<TqrpOptionsMaterialKObjednani>(options).ToolCribId = SelectedToolCrib();
}

namespace {

// "Výdejna 1: 3 karty, hodnota objednávky 1 234,50" and "Celkem: ...".
std::string TotalText(const TOrderTotal& total) {
    // Czech plural by count: 1 karta, 2 to 4 karty, otherwise karet, which covers 0 and also 22.
    const std::string cards = std::to_string(total.Cards) +
                              (total.Cards == 1 ? " karta" : total.Cards >= 2 && total.Cards <= 4 ? " karty" : " karet");
    const std::string head = total.CribNumber == -1 ? "Celkem" : "Výdejna " + std::to_string(total.CribNumber);
    return head + ": " + cards + ", hodnota objednávky " + FormatFloat(",0.00", total.Value);
}

// The summary band: a rule, then one line per crib total and the total of all in bold.
void AddTotals(TBandReport& report, const std::vector<TOrderTotal>& totals, double width) {
    auto& summary = report.AddBand(TBandKind::Summary, 0);
    summary.Frame.Top = true;
    const double line = 4.5;
    // Traced for two cribs and the total of all: the labels stand at 1.0, 5.5 and 10.0, y ends at
    // 14.5 and the band is 15.5 high. For a single crib only the last entry prints, at 1.0, and
    // the height is 6.5.
    double y = 1.0;
    for (size_t i = 0; i < totals.size(); ++i) {
        // The total of all is recognised by its last position here but by crib number -1 in
        // TotalText, so the list has to end with that entry.
        const bool all = i + 1 == totals.size();
        // With one crib its total is the total of all; the line of all says it once.
        if (!all && totals.size() == 2) continue;
        auto& label = summary.Add<TReportLabel>(all ? "lblTotal" : "lblCribTotal" + std::to_string(i), QRectF(0, y, width, line),
                                                TotalText(totals[i]));
        label.Font = TPageFont(9, all);
        label.Align = TTextAlign::Right;
        y += line;
    }
    summary.Height = y + 1.0;
}

class TReportMaterialKObjednani : public TPrintedReport {
public:
    TReportMaterialKObjednani()
        : TPrintedReport("TUL-130-obj", "Materiál k objednání", TReportOptionsClass::Of<TqrpOptionsMaterialKObjednani>(),
                         DialogClassOf<TdlgReportOptionsMaterialKObjednani>()) {}
    void Execute(TVELDReportOptions& options) override {
        BuildMaterialKObjednaniReport(OptionsAs<TqrpOptionsMaterialKObjednani>(options))->Preview(options.PageCount);
    }
};

}  // namespace

std::unique_ptr<TFramedReport> BuildMaterialKObjednaniReport(const TqrpOptionsMaterialKObjednani& options) {
    TStandardFrameTexts texts;
    texts.ReportName = "Materiál k objednání";
    texts.ReportId = "TUL-130-obj";
    texts.HeaderFields = {{"Výdejna:", ToolCribText(options.ToolCribId)}};
    texts.StateDate = TodayText();
    texts.Headings = {{"Dne:", TodayText()}};
    auto framed = std::make_unique<TFramedReport>(QPageLayout::Landscape, texts);
    TBandReport& report = framed->Report();
    std::unique_ptr<TMemTable> cards = BuildArticlesToOrderSet(options.ToolCribId);
    // Must precede the move below, which leaves cards empty. The totals are a separate list, so
    // the summary does not depend on where the data set stands after printing.
    const std::vector<TOrderTotal> totals = ArticlesToOrderTotals(*cards);
    report.SetOwnedDataSet(std::move(cards));

    using A = TTextAlign;
    // The crib line gets half the page width and is bold, which sets it apart from the card rows
    // beneath it.
    auto crib = FitColumns({FieldColumn("Výdejna", "tocr_no", 10), FieldColumn("Popis", "tocr_desc", 90)}, framed->Width() / 2);
    for (auto& column : crib) column.Bold = true;
    const auto rows = FitColumns({FieldColumn("Číslo mat.", "_artno", 20),
                                  FieldColumn("Materiál", "_combined_nm", 80, A::Left, true),
                                  FieldColumn("MJ", "uom_abbr", 10),
                                  FieldColumn("K dispozici", "artr_avail_am", 20, A::Right),
                                  FieldColumn("Minimum", "armn_min_am", 20, A::Right),
                                  FieldColumn("Chybí", "_missing_am", 20, A::Right),
                                  FieldColumn("Objednat", "_order_am", 20, A::Right),
                                  FieldColumn("Cena / MJ", "artc_price", 20, A::Right),
                                  FieldColumn("Hodnota", "_order_value", 22, A::Right)},
                                 framed->Width());
    // The header and the detail get the same rows, so captions stay above their values when a
    // column changes.
    AddColumnHeader(report, {rows});
    auto& group = report.AddBand(TBandKind::GroupHeader, 0);
    // The crib number decides where a group starts; the description only accompanies it.
    group.GroupField = "tocr_no";
    auto& cribCaption = group.Add<TReportLabel>("lblCrib", QRectF(0, 1.0, 16, 4), "Výdejna:");
    cribCaption.Font = TPageFont(8, true);
    // The band starts with height 0 and gets its real one from the line placed in it. The 17 keeps
    // the crib's fields clear of the caption, which is 16 wide.
    group.Height = AddDetailLine(group, crib, 1.0, 17) + 0.5;
    AddDetail(report, {rows});
    AddTotals(report, totals, framed->Width());
    return framed;
}

std::unique_ptr<TVELDReport> CreateMaterialKObjednaniReport() { return std::make_unique<TReportMaterialKObjednani>(); }

}  // namespace tulma
