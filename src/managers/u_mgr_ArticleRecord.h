// TmgrArticleRecord, the stock cards (mdArticleRecord: each article's total, available and reserved amount in
// one tool crib), and TFilter_ArticleRecord. Keeps ArticleRecordIndex in step with every card appended.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/u_Expression.h"
#include "foundation/u_FilterBase.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Parent.h"
#include "model/u_model_ArticleRecord.h"

namespace tulma {

// Conditions on stock cards: the crib and the article (-1 = any), the available and the total amount
// ("rovná se" and "nerovná se" within the amount tolerance, the ordering operators exactly), and an
// optional article filter the card's article must pass. A copy carries all of them (deep copies).
class TFilter_ArticleRecord : public TFiltr_Base {
public:
    std::unique_ptr<TObjectEx> Clone() const override;
    void Assign(const TObjectEx& source) override;
    // Sections Výdejna, Množství ve výdejně, Celkové množství, "Materiál dle filtru"; ArticleId is not shown.
    std::string GetDescription() const override;

    const TFilter_Article* ArticleFilter() const { return articleFilter_.get(); }
    void SetArticleFilter(std::unique_ptr<TFilter_Article> filter) { articleFilter_ = std::move(filter); }
    const TExpression* AvailCriterion() const { return avail_.get(); }
    void SetAvailCriterion(std::unique_ptr<TExpression> e) { avail_ = std::move(e); }
    const TExpression* TotalCriterion() const { return total_.get(); }
    void SetTotalCriterion(std::unique_ptr<TExpression> e) { total_ = std::move(e); }

    int32_t ArticleId = -1;
    int32_t ToolCribId = -1;

private:
    std::unique_ptr<TFilter_Article> articleFilter_;
    std::unique_ptr<TExpression> avail_;
    std::unique_ptr<TExpression> total_;
};

class TmgrArticleRecord : public TmgrParent {
public:
    static TmgrArticleRecord& Instance() { return SingleInstance<TmgrArticleRecord>(); }

    // InsertNoCommit, then commit; any failure after the first change rolls back and re-raises.
    void Insert(TModel_ArticleRecord& card, int32_t placeId);
    // Checks (ValidateInsert), stores the card and puts its initial stock on the place placeId (-1 = none):
    // numbered pieces of amount 1 each for a piece-tracked article, one amount for a bulk one. No commit.
    void InsertNoCommit(TModel_ArticleRecord& card, int32_t placeId);
    // Raises EVELDException for a card that may not be stored: a second card of the article in the crib,
    // initial stock without a place, a piece-tracked initial stock that is not a whole number.
    void ValidateInsert(const TModel_ArticleRecord& card, int32_t placeId);

    // A new card of the article in the crib, with its article, or none.
    std::unique_ptr<TModel_ArticleRecord> GetByCribAndArticle(int32_t toolCribId, int32_t articleId);
    // A new card from the current row of a stock card result table (its article from the same row), or
    // none for an empty table.
    std::unique_ptr<TModel_ArticleRecord> ReadRow(const TMemTable& table) const;

    // A new result table of the cards passing filter with their article and unit columns, tocr_no, _crib_am,
    // _loaned_am, _artno and _combined_nm, sorted as article listings (sortMode). Cards of one article are
    // found through ArticleRecordIndex.
    std::unique_ptr<TMemTable> List(const TFilter_ArticleRecord& filter, int sortMode = 0);
    // Brings the rows of the article's cards in listing (made by List with filter and sortMode) up to date
    // in place, each keeping its position, and keeps listing's current record. Answers false when the
    // article's cards passing filter are no longer the ones listed (a card added, or one entering or
    // leaving the filter): the rows may then be partly updated and the caller lists again. A card's row
    // does not move, so this suits changes that leave the sort order alone (amounts, prices).
    bool RefreshListedCards(TMemTable& listing, const TFilter_ArticleRecord& filter, int sortMode,
                            int32_t articleId);
    // Whether the current row of mdArticleRecord, whose article is article, passes filter.
    bool RowMatches(const TFilter_ArticleRecord& filter, const TModel_Article& article);

    // Adds each delta of at least the amount tolerance to its amount of the card (total, available, in
    // carts); nothing when the crib has no card of the article. No commit.
    void AdjustAmounts(int32_t toolCribId, int32_t articleId, double totalDelta, double availableDelta,
                       double cartDelta);

    // LocateArticleNumber on a result table.
    bool LocateNumber(TMemTable& table, int64_t number) const { return LocateArticleNumber(table, number); }
    std::string GetDescription(const TFilter_ArticleRecord& filter) const { return filter.GetDescription(); }
    // Id := highest artr_id + 1 (1 for none).
    void NewId(TModel_ArticleRecord& card);

private:
    friend TmgrArticleRecord& SingleInstance<TmgrArticleRecord>();
    TmgrArticleRecord() = default;

    // The record numbers of the article's cards, from ArticleRecordIndex.
    std::vector<int> CardsOf(int32_t articleId);
    // The record number of the crib's card of the article, or 0.
    int FindCard(int32_t toolCribId, int32_t articleId);
    void PutInitialStock(const TModel_ArticleRecord& card, int32_t placeId);
};

}  // namespace tulma
