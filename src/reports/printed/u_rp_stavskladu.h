// "Aktuální stav skladu" (TUL-120-sts) and what "Aktuální stav skladu s přehledem kusů" builds on: the
// stock card options, the stock card options dialog and the stock card layout both print.
#pragma once

#include <memory>

#include "managers/u_mgr_ArticleRecord.h"
#include "reports/framework/u_VELDReport.h"
#include "reports/printed/u_dlg_ReportOptionsKit.h"
#include "reports/printed/u_rp_ReportKit.h"

class QCheckBox;

namespace tulma {

// The stock card filter of the stock reports, printed or as a spreadsheet.
class TqrpOptionsStavSkladu : public TVELDReportOptions {
public:
    TqrpOptionsStavSkladu() : StockCardFilter(std::make_unique<TFilter_ArticleRecord>()) {}
    std::unique_ptr<TFilter_ArticleRecord> StockCardFilter;  // never null
};

// Caption as given: btFilter (stock card filter dialog), mmFilter, mmArticleFilter, chbCountPages. The
// filter dialog edits a copy of the options' filter that only "Zobrazit" writes back.
class TdlgReportOptionsStockCards : public TdlgReportOptionsKit {
    Q_OBJECT
public:
    explicit TdlgReportOptionsStockCards(const std::string& caption, QWidget* parent = nullptr);

protected:
    void LoadOptions(TVELDReportOptions& options) override;
    void StoreOptions(TVELDReportOptions& options) override;

private:
    TFilter_ArticleRecord filter_;
};

// Caption "Sestava - Aktuální stav skladu".
class TdlgReportOptionsStavSkladu : public TdlgReportOptionsStockCards {
    Q_OBJECT
public:
    explicit TdlgReportOptionsStavSkladu(QWidget* parent = nullptr)
        : TdlgReportOptionsStockCards("Sestava - Aktuální stav skladu", parent) {}
};

// The stock card report over the cards of options' filter: portrait, "Výdejna:" and the date in the page
// header, "Filtr:" and "Dne:", the columns of a card; the layout owns the card listing.
std::unique_ptr<TFramedReport> BuildStockCardReport(const std::string& reportId, const std::string& name,
                                                    const TqrpOptionsStavSkladu& options);

std::unique_ptr<TVELDReport> CreateStavSkladuReport();

}  // namespace tulma
