// What the stock card screen's action presenters (cart, receipt, storage moves, returns, print) share with its list
// presenter: the dialogs the screen opens, the current card, piece, storage row and loan, and the reloads
// after an action (TStockCardHost, implemented by TprsArticleRecordList).
#pragma once

#include <cstdint>
#include <exception>
#include <initializer_list>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/u_ErrorDisplay.h"
#include "managers/u_mgr_ArticleRecord.h"
#include "model/u_model_Article.h"
#include "model/u_model_ArticleRecord.h"
#include "model/u_model_Cart.h"
#include "model/u_model_CartItem.h"
#include "model/u_model_Piece.h"
#include "model/u_model_Storage.h"
#include "model/u_model_StorageMove.h"
#include "model/u_model_ToolCrib.h"
#include "model/u_model_Voucher.h"
#include "screens/presenters/stockcard/u_prs_StockMinimum.h"
#include "screens/presenters/stockcard/u_prs_MaterialEntry.h"
#include "screens/presenters/stockcard/u_prs_ReturnVoucher.h"
#include "screens/presenters/stockcard/u_prs_StockCardSync.h"
#include "store/u_MemTable.h"

namespace tulma {

// The pages of pcRecordDetail in their order.
enum class TStockCardPage { Filter, Article, ArticleRecord, Pieces, Storage, Vouchers, Loans, Discards };
constexpr int kStockCardPageCount = 8;

// A new stock card from the new stock card dialog, with the place of its initial stock.
struct TNewStockCard {
    std::unique_ptr<TModel_ArticleRecord> Card;
    int32_t PlaceId = -1;
    TStockMinimumTexts Minimum;
};

// The dialogs the screen opens; the program opens the real ones, tests answer in code. Each returns what
// its dialog returns (false / none when cancelled).
class TStockCardDialogs {
public:
    virtual ~TStockCardDialogs() = default;
    virtual bool AddToCart(int32_t toolCribId, TModel_CartItem& item) = 0;
    virtual std::unique_ptr<TModel_Piece> SelectPiece(int32_t toolCribId, std::unique_ptr<TMemTable> pieces,
                                                      bool askExpiry) = 0;
    virtual void ReviewCart(int32_t cartId) = 0;
    // The posting dialog of the type on the cart, confirmed through post (the posting of its template): the
    // template posted, or none when cancelled. A repeatable store failure of post keeps the dialog open;
    // another failure, or one to open the dialog, is raised.
    virtual std::unique_ptr<TModel_Voucher> PostingTemplate(TVoucherType type, const TModel_Cart& cart,
                                                            const std::function<void(TModel_Voucher&)>& post) = 0;
    // The receipt dialog, confirmed through post (the receipt of its entry; false when the clerk declined to
    // go on): the entry posted, or none when cancelled or declined. A repeatable store failure of post keeps
    // the dialog open; another failure is raised.
    virtual std::optional<TMaterialEntryResult> MaterialEntry(double unitPrice, int32_t toolCribId, int32_t articleId,
                                                              const std::function<bool(TMaterialEntryResult&)>& post) = 0;
    // The return dialog for loans (discard given) or for issues (discard none), confirmed through post (the
    // posting of the return the dialog has filled in): true when posted. A repeatable store failure of post
    // keeps the dialog open; another failure, or one to open the dialog, is raised.
    virtual bool ReturnVoucher(TModel_ReturnVoucher& returnVoucher, const TModel_DispenseVoucher& issue,
                               TReturnDiscard* discard, const std::function<void()>& post) = 0;
    virtual bool EditPiece(TModel_Piece& piece, bool expiryFields) = 0;
    virtual bool MoveStorage(const TModel_Storage& source, TModel_StorageMove& move, bool& moveAll) = 0;
    virtual bool EditFilter(TFilter_ArticleRecord& filter) = 0;
    virtual std::optional<TNewStockCard> NewStockCard(const TModel_ToolCrib* toolCrib) = 0;
    virtual bool EditArticle(TModel_Article& article) = 0;
    // The minimum dialog of the card on texts; true when confirmed. Without one nothing is edited.
    virtual bool EditMinimum(const TModel_ArticleRecord& /*card*/, TStockMinimumTexts& /*texts*/) { return false; }
};

class TStockCardHost {
public:
    virtual ~TStockCardHost() = default;
    virtual TStockCardDialogs& Dialogs() = 0;
    // The current card, or none; NeedCard also says "Není vybrána skladová karta pro provedení operace."
    // when there is none.
    virtual const TModel_ArticleRecord* CurrentCard() const = 0;
    virtual bool NeedCard() const = 0;
    virtual TStockCardPage CurrentPage() const = 0;
    // The pieces page's current piece, the storage page's listing on its current row (none before it was
    // loaded), the loans page's current voucher.
    virtual const TModel_Piece* CurrentPiece() const = 0;
    virtual TMemTable* CurrentStorage() = 0;
    virtual const TModel_Voucher* CurrentLoan() const = 0;
    // The window's stock card filter (none before the window shows).
    virtual const TFilter_ArticleRecord* CurrentFilter() const = 0;
    // The crib chosen in the top panel (none for "* vše *" or without cribs).
    virtual const TModel_ToolCrib* ChosenToolCrib() const = 0;
    // Marks the categories changed for the other windows.
    virtual void Touch(std::initializer_list<TSyncCategory> categories) = 0;
    // After an action that changed only the amounts or prices of the cards of these articles (see
    // TprsArticleRecordList); an error leaves the list as it was.
    virtual void RefreshCardsAfterAction(const std::vector<int32_t>& articleIds) = 0;
    // The storage page read again keeping that row current (-1 = the first).
    virtual void ReloadStorage(int32_t keepStorageId) = 0;
};

// How an action's failure is shown: the context line, the error, centred.
inline constexpr const char* kStockCardChangeFailed = "Nelze provést změny!";
inline void ShowStockCardFailure(const char* context, const std::exception& error) { ShowError(context, &error, true); }

// Record kinds whose pieces carry an expiry or revision date.
inline bool PiecesCarryExpiry(const TModel_Article* article) {
    return article != nullptr && TModel_Article::PiecesCarryExpiry(article->Sort);
}

// The logged-in user's id, -1 without one.
int32_t StockCardUserId();

}  // namespace tulma
