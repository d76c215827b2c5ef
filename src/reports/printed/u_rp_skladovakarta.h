// "Skladová karta" (TUL-100-skk): one stock card in full — the article, its pieces, storage, receipts,
// loans, issues to consumption and discards as parts of one composite report; options, dialog, report.
#pragma once

#include <memory>

#include "model/u_model_ArticleRecord.h"
#include "reports/framework/u_VELDReport.h"
#include "reports/printed/u_dlg_ReportOptionsKit.h"

class QCheckBox;
class QLabel;

namespace tulma {

// Owner: the launching screen; StockCard: the card to print (neither owned); which parts to print.
class TqrpOptionsSkladovaKarta : public TVELDReportOptions {
public:
    QWidget* Owner = nullptr;
    const TModel_ArticleRecord* StockCard = nullptr;
    bool ShowPieces = true;
    bool ShowEntries = true;
    bool ShowLoans = true;
    bool ShowUsages = true;
    bool ShowStorage = true;
    bool ShowDiscards = true;
};

// Caption "Sestava - Skladová karta": pnArticle with the card's article (or the warning "Není vybrána
// skladová karta" and "Zobrazit" disabled), the six part boxes and chbCountPages.
class TdlgReportOptionsSkladovaKarta : public TdlgReportOptionsKit {
    Q_OBJECT
public:
    explicit TdlgReportOptionsSkladovaKarta(QWidget* parent = nullptr);
    QLabel* pnArticle() const { return pnArticle_; }

protected:
    void LoadOptions(TVELDReportOptions& options) override;
    void StoreOptions(TVELDReportOptions& options) override;

private:
    QLabel* pnArticle_;
    QCheckBox *chbPieces_, *chbEntries_, *chbLoans_, *chbUsages_, *chbDiscards_, *chbStorage_;
};

// Execute raises EVELDException "Není vybrána skladová karta" without a stock card.
std::unique_ptr<TVELDReport> CreateSkladovaKartaReport();

}  // namespace tulma
