// TprsStockCardPrint, the print and labels buttons of the stock card screen: the reports each offers and the
// presets of their options (TStockCardPrint), and what the labels button prints (TStockCardLabels).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_ArticleRecord.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_StoragePlace.h"
#include "managers/u_mgr_VoucherFilter.h"
#include "screens/presenters/stockcard/u_prs_StockCardHost.h"

namespace tulma {

// What a print button launches: the reports offered and the presets of their options.
struct TStockCardPrint {
    std::vector<std::string> ReportIds;
    // TUL-010-mak: a copy of the window filter's article filter, or none.
    std::unique_ptr<TFilter_Article> ArticleFilter;
    // TUL-100-skk: the selected card (material only).
    std::unique_ptr<TModel_ArticleRecord> StockCard;
    // TUL-120-sts, TUL-130-stk: a copy of the window's filter (with the card's article for the material).
    std::unique_ptr<TFilter_ArticleRecord> StockCardFilter;
    // TUL-200-dkl, TUL-210-prj, TUL-220-vyp, TUL-230-vyd, TUL-250-lik: the voucher filter of that report.
    std::unique_ptr<TFilter_Voucher> VoucherFilterFor(const std::string& reportId) const;
    // TUL-310-ump: storage of the crib with a quantity above 0, places of the crib, and for the material an
    // article filter on the card's article number.
    std::unique_ptr<TFilter_Storage> StorageFilter() const;
    std::unique_ptr<TFilter_StoragePlace> StoragePlaceFilter() const;
    std::unique_ptr<TFilter_Article> MaterialArticleFilter() const;

    int32_t ToolCribId = -1;         // the chosen crib, -1 = all cribs
    int32_t VoucherToolCribId = -1;  // the chosen crib, or the material's crib
    int32_t ArticleId = -1;   // the material's article, -1 for the whole list
    int64_t ArticleNumber = 0;
};

// What the labels button prints for the selected card: its article's label (bulk material), the selected
// piece's (pieces page with a piece selected), or every piece of the card that is not discarded.
struct TStockCardLabels {
    // Bulk material: the article filter naming the card's article.
    std::unique_ptr<TFilter_Article> ArticleFilter;
    int32_t ToolCribId = -1;
    int32_t ArticleId = -1;
    int32_t PieceId = -1;  // -1: every piece
};

class TprsStockCardPrint {
public:
    explicit TprsStockCardPrint(const TStockCardHost& host) : host_(host) {}

    // The print buttons: none (after the message) for the material without a selected card.
    std::optional<TStockCardPrint> PreparePrint(bool material) const;
    // The labels button: none (after the message) without a selected card.
    std::optional<TStockCardLabels> PrepareLabels() const;

private:
    const TStockCardHost& host_;
};

}  // namespace tulma
