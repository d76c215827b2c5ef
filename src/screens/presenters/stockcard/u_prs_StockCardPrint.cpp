/*
 * Decides what the print and labels buttons work with. PreparePrint fills a TStockCardPrint with
 * report ids, its own copies of the window's filters and, for a material, the card's data; the
 * filter methods then build a new filter from those stored values at each call. PrepareLabels
 * chooses between an article label, one piece and all pieces of the card.
 */
#include "screens/presenters/stockcard/u_prs_StockCardPrint.h"

#include "foundation/u_Expression.h"

namespace tulma {

// Four report ids restrict the voucher types, and TUL-220-vyp admits two of them. Another id, such
// as TUL-200-dkl, gets a filter on crib and article with no type added.
std::unique_ptr<TFilter_Voucher> TStockCardPrint::VoucherFilterFor(const std::string& reportId) const {
    auto filter = std::make_unique<TFilter_Voucher>();
    filter->ToolCribId = VoucherToolCribId;
    filter->ArticleId = ArticleId;
    if (reportId == "TUL-210-prj") filter->AddType(vtEntry);
    if (reportId == "TUL-220-vyp") filter->AddType(vtShortTermLoan), filter->AddType(vtLongTermLoan);
    if (reportId == "TUL-230-vyd") filter->AddType(vtUsage);
    if (reportId == "TUL-250-lik") filter->AddType(vtDiscard);
    return filter;
}

std::unique_ptr<TFilter_Storage> TStockCardPrint::StorageFilter() const {
    auto filter = std::make_unique<TFilter_Storage>();
    filter->ToolCribId = ToolCribId;
    filter->SetAmountCriterion(FloatExpression(TExpressionOperator::Greater(), 0));
    return filter;
}

std::unique_ptr<TFilter_StoragePlace> TStockCardPrint::StoragePlaceFilter() const {
    auto filter = std::make_unique<TFilter_StoragePlace>();
    filter->ToolCribId = ToolCribId;
    return filter;
}

std::unique_ptr<TFilter_Article> TStockCardPrint::MaterialArticleFilter() const {
    // An ArticleId of -1 marks the whole-list print, which has no single article to filter on.
    if (ArticleId == -1) return nullptr;
    auto filter = std::make_unique<TFilter_Article>();
    filter->SetNumberCriterion(Int64Expression(TExpressionOperator::Equal(), ArticleNumber));
    return filter;
}

std::optional<TStockCardLabels> TprsStockCardPrint::PrepareLabels() const {
    if (!host_.NeedCard()) return std::nullopt;
    const TModel_ArticleRecord& card = *host_.CurrentCard();
    const TModel_Piece* piece = host_.CurrentPiece();
    TStockCardLabels labels;
    labels.ToolCribId = card.ToolCribId;
    labels.ArticleId = card.Article()->Id;
    if (card.Article()->Registration != arPieces) {
        labels.ArticleFilter = std::make_unique<TFilter_Article>();
        labels.ArticleFilter->SetNumberCriterion(Int64Expression(TExpressionOperator::Equal(), card.Article()->Number));
    } else if (host_.CurrentPage() == TStockCardPage::Pieces && piece) {
        // With piece 15 current on the pieces page PieceId becomes 15; with the same piece current
        // but another page shown it stays -1, meaning every piece.
        labels.PieceId = piece->Id;
    }
    return labels;
}

std::optional<TStockCardPrint> TprsStockCardPrint::PreparePrint(bool material) const {
    if (material && !host_.NeedCard()) return std::nullopt;
    const TFilter_ArticleRecord* filter = host_.CurrentFilter();
    const TModel_ToolCrib* crib = host_.ChosenToolCrib();
    TStockCardPrint print;
    // Both cribs start out equal, and the material branch later replaces only the voucher one.
    // With all cribs chosen and a card of crib 4, vouchers are limited to crib 4 while the storage
    // and place filters keep -1.
    print.ToolCribId = print.VoucherToolCribId = crib != nullptr ? crib->Id : -1;
    // Ownership of the clone passes through release into the typed pointer. The copy matters
    // because the material branch writes to it.
    if (filter) print.StockCardFilter.reset(static_cast<TFilter_ArticleRecord*>(filter->Clone().release()));
    if (!material) {
        print.ReportIds = {"TUL-010-mak", "TUL-110-kpr", "TUL-120-sts", "TUL-130-stk", "TUL-000-kos", "TUL-200-dkl",
                           "TUL-210-prj", "TUL-220-vyp", "TUL-230-vyd", "TUL-250-lik", "TUL-310-ump"};
        if (filter && filter->ArticleFilter())
            print.ArticleFilter.reset(static_cast<TFilter_Article*>(filter->ArticleFilter()->Clone().release()));
        return print;
    }
    print.ReportIds = {"TUL-100-skk", "TUL-120-sts", "TUL-130-stk", "TUL-200-dkl", "TUL-210-prj",
                       "TUL-220-vyp", "TUL-230-vyd", "TUL-250-lik", "TUL-310-ump"};
    const TModel_ArticleRecord& card = *host_.CurrentCard();
    print.StockCard = CopyOwned(&card);
    print.VoucherToolCribId = card.ToolCribId;
    print.ArticleId = card.Article()->Id;
    print.ArticleNumber = card.Article()->Number;
    // Narrows the copied filter to the card's article; the window's own filter stays unchanged.
    if (print.StockCardFilter) print.StockCardFilter->ArticleId = print.ArticleId;
    return print;
}

}  // namespace tulma
