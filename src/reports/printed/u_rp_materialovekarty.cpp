/*
 * Prints the articles chosen by a filter as a landscape list with two lines per article, and
 * supplies the dialog that edits the filter. The dialog works on the filter inside the options it
 * was loaded with, so Execute finds the edited filter there without a separate storing step.
 * Execute fetches the articles, gives them to the report, lays out header and detail from the same
 * column lists and opens the preview.
 */
#include "reports/printed/u_rp_materialovekarty.h"

#include "model/u_model_Article.h"
#include "reports/data/u_rd_ReportTexts.h"
#include "reports/framework/u_FilterDialogs.h"
#include "reports/printed/u_rp_ReportKit.h"
#include "store/u_TableUtils.h"

namespace tulma {

TdlgReportOptionsMaterialoveKarty::TdlgReportOptionsMaterialoveKarty(QWidget* parent)
    : TdlgReportOptionsKit("Sestava - Materiálové karty", parent) {
    // Stays empty when no article filter dialog is installed; AddFilterControls then receives no
    // edit action. Otherwise the action edits the options' filter in place, and returns false as
    // long as no options are loaded.
    std::function<bool()> edit;
    if (FilterDialogs().ArticleFilter)
        edit = [this] { return options_ != nullptr && FilterDialogs().ArticleFilter(this, *options_->ArticleFilter); };
    AddFilterControls(true, false, std::move(edit), [this] {
        return std::pair(options_ != nullptr ? ArticleFilterText(options_->ArticleFilter.get()) : "", std::string());
    });
    AddCountPages();
}

void TdlgReportOptionsMaterialoveKarty::LoadOptions(TVELDReportOptions& options) {
    // Set before LoadCommon, so that the filter callbacks given to AddFilterControls find the
    // options from here on. Until then they see null and answer with an empty text.
    options_ = &dynamic_cast<TqrpOptionsMaterialoveKarty&>(options);
    LoadCommon(options);
}

namespace {

class TReportMaterialoveKarty : public TPrintedReport {
public:
    TReportMaterialoveKarty()
        : TPrintedReport("TUL-010-mak", "Materiálové karty", TReportOptionsClass::Of<TqrpOptionsMaterialoveKarty>(), DialogClassOf<TdlgReportOptionsMaterialoveKarty>()) {}

    void Execute(TVELDReportOptions& baseOptions) override {
        auto& options = dynamic_cast<TqrpOptionsMaterialoveKarty&>(baseOptions);
        TStandardFrameTexts texts = FrameTexts();
        texts.StateDate = TodayText();
        texts.Headings = {{"Dne:", TodayText()}, {"Filtr:", options.ArticleFilter->GetDescription()}};
        TFramedReport framed(QPageLayout::Landscape, texts);
        TBandReport& report = framed.Report();
        auto articles = TmgrArticle::Instance().List(*options.ArticleFilter, 1);
        // The format is applied while articles still holds the data set; the move in the next line
        // leaves it null. From then on the report is the owner, and data is only a pointer into it
        // for the callback.
        SetFieldFormat(*articles, "artc_price", ",0.00", 14, true);
        report.SetOwnedDataSet(std::move(articles));
        const TMemTable* data = report.DataSet();

        using A = TTextAlign;
        const double width = framed.Width();
        const auto first = FitColumns({FieldColumn("Číslo mat.", "_artno", 20), FieldColumn("Název", "artc_nm", 70),
                                       FieldColumn("Výrobce", "artc_manufacturer", 40), FieldColumn("Model", "artc_model", 40),
                                       FieldColumn("MJ", "uom_abbr", 10), FieldColumn("Cena / MJ", "artc_price", 20, A::Right),
                                       ElementColumn("Evidence kusů", TColumnKind::Computed, "lblPieces", 22),
                                       FieldColumn("Životnost", "artc_lifespan", 18, A::Right)},
                                      width);
        // The two lines start from different sums, 240 and 270, and are fitted separately to the
        // same width, so both end at the same right edge.
        const auto second = FitColumns({FieldColumn("Typ", "artc_typespec", 80, A::Left, true),
                                        FieldColumn("Poznámka", "artc_note", 150, A::Left, true),
                                        ElementColumn("Druh evidence", TColumnKind::Computed, "lblSort", 40)},
                                       width);
        AddColumnHeader(report, {first, second});
        TBand& detail = AddDetail(report, {first, second});
        detail.Frame.Top = true;
        // Fills the two labels that have no field of their own, once before each record. For an
        // empty data set they are blanked without reading a field.
        detail.BeforePrint = [data](TBand& band, bool&) {
            const bool empty = data->IsEmpty();
            // Only type code 1 counts as yes: an article with code 1 prints the yes text, one with
            // code 2 the no text.
            band.Get<TReportLabel>("lblPieces").Caption =
                empty ? std::string() : YesNo(data->FieldByName("artc_type_cd").AsInteger() == 1);
            band.Get<TReportLabel>("lblSort").Caption =
                empty ? std::string() : TModel_Article::SortNameOf(data->FieldByName("artc_sort_cd").AsInteger());
        };
        framed.Preview(options.PageCount);
    }
};

}  // namespace

std::unique_ptr<TVELDReport> CreateMaterialoveKartyReport() { return std::make_unique<TReportMaterialoveKarty>(); }

}  // namespace tulma
