/*
 * Prints the stock cards selected by a filter, with price, available amount and total amount per
 * article. BuildStockCardReport does the work: it prepares the frame texts, loads and formats the
 * cards, lays out the columns and returns the report without showing it. The report id and name
 * are parameters, so another report can reuse the same layout under its own title. Execute only
 * passes its own identity in and previews the result.
 */
#include "reports/printed/u_rp_stavskladu.h"

#include "reports/data/u_rd_ReportTexts.h"
#include "reports/framework/u_FilterDialogs.h"
#include "store/u_TableUtils.h"

namespace tulma {

TdlgReportOptionsStockCards::TdlgReportOptionsStockCards(const std::string& caption, QWidget* parent)
    : TdlgReportOptionsKit(caption, parent) {
    std::function<bool()> edit;
    if (FilterDialogs().StockCardFilter)
        edit = [this] { return options_ != nullptr && FilterDialogs().StockCardFilter(this, *options_->StockCardFilter); };
    AddFilterControls(true, true, std::move(edit), [this] {
        if (options_ == nullptr) return std::pair<std::string, std::string>();
        return std::pair(options_->StockCardFilter->GetDescription(),
                         ArticleFilterText(options_->StockCardFilter->ArticleFilter()));
    });
    AddCountPages();
}

void TdlgReportOptionsStockCards::LoadOptions(TVELDReportOptions& options) {
    options_ = &dynamic_cast<TqrpOptionsStavSkladu&>(options);
    LoadCommon(options);
}

void TdlgReportOptionsStockCards::StoreOptions(TVELDReportOptions& options) { StoreCommon(options); }

// The caller receives ownership of a report that is ready to preview but not yet shown, so it can
// still be changed first.
std::unique_ptr<TFramedReport> BuildStockCardReport(const std::string& reportId, const std::string& name,
                                                    const TqrpOptionsStavSkladu& options) {
    // Dereferenced without a test, relying on the options always holding a filter.
    const TFilter_ArticleRecord& filter = *options.StockCardFilter;
    TStandardFrameTexts texts;
    // Name and id come from the arguments, because this free function has no report object to take
    // them from.
    texts.ReportName = name;
    texts.ReportId = reportId;
    texts.HeaderFields = {{"Výdejna:", ToolCribText(filter.ToolCribId)}};
    texts.StateDate = TodayText();
    texts.Headings = {{"Filtr:", StockCardFilterText(filter)}, {"Dne:", TodayText()}};
    auto framed = std::make_unique<TFramedReport>(QPageLayout::Portrait, texts);
    auto cards = TmgrArticleRecord::Instance().List(filter, 1);
    // Prices get two decimals and amounts three. All formats are set before the table is moved
    // into the report, since cards is null afterwards.
    SetFieldFormat(*cards, "artc_price", ",0.00", 14, true);
    SetFieldFormat(*cards, "artr_avail_am", ",0.000", 15, true);
    SetFieldFormat(*cards, "artr_total_am", ",0.000", 15, true);
    framed->Report().SetOwnedDataSet(std::move(cards));
    using A = TTextAlign;
    AddColumns(framed->Report(),
               FitColumns({FieldColumn("Číslo mat.", "_artno", 20), FieldColumn("Materiál", "_combined_nm", 80, A::Left, true),
                           FieldColumn("Cena / MJ", "artc_price", 20, A::Right),
                           FieldColumn("Ve výdejně", "artr_avail_am", 22, A::Right),
                           FieldColumn("Celkem", "artr_total_am", 22, A::Right), FieldColumn("MJ", "uom_abbr", 10)},
                          framed->Width()));
    return framed;
}

namespace {

class TReportStavSkladu : public TPrintedReport {
public:
    TReportStavSkladu()
        : TPrintedReport("TUL-120-sts", "Aktuální stav skladu", TReportOptionsClass::Of<TqrpOptionsStavSkladu>(), DialogClassOf<TdlgReportOptionsStavSkladu>()) {}
    void Execute(TVELDReportOptions& options) override {
        // The temporary pointer lives until the end of this statement, so the report exists for
        // the whole Preview call.
        BuildStockCardReport(ReportId, Title, dynamic_cast<TqrpOptionsStavSkladu&>(options))->Preview(options.PageCount);
    }
};

}  // namespace

std::unique_ptr<TVELDReport> CreateStavSkladuReport() { return std::make_unique<TReportStavSkladu>(); }

}  // namespace tulma
