/*
 * Carries out the cart actions of the stock card screen through the host's dialogs and the cart
 * and voucher managers. Adding takes the ids from the current card, obtains the user's cart, lets
 * PrepareItem fill an item from the amount dialog or from ChoosePiece, and then has the cart
 * manager add it. Showing and posting look the cart up by user and stop with a message when there
 * is none. Both collect the cart's article ids before their dialog opens, because those ids decide
 * which cards are refreshed afterwards.
 */
#include "screens/presenters/stockcard/u_prs_StockCardCart.h"

#include <algorithm>

#include "foundation/u_NumberFormats.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_Voucher.h"
#include "screens/presenters/stockcard/u_prs_PieceExpiration.h"

namespace tulma {

namespace {

constexpr const char* kAddFailed = "Nelze přidat do košíku!";

}  // namespace

void TprsStockCardCart::AddToCart() {
    if (!host_.NeedCard()) return;
    const TModel_ArticleRecord& card = *host_.CurrentCard();
    const int32_t cribId = card.ToolCribId;
    const int32_t articleId = card.Article()->Id;
    const int32_t userId = StockCardUserId();
    // Zero and negative amounts are both refused, though the message speaks of 0.
    if (!(card.AvailableAmount > 0)) {
        ShowErrorMessage("Tento materiál není k dispozici (množství k dispozici je 0).", false);
    } else {
        try {
            // The cart is obtained before the item is prepared, so a cancelled dialog can leave it
            // without items; the release further down deals with that.
            const TModel_Cart& cart = TmgrCart::Instance().GetCurrentCart(cribId, userId);
            if (std::unique_ptr<TModel_CartItem> item = PrepareItem()) {
                TmgrCart::Instance().AddItem(cart, *item);
                host_.Touch({TSyncCategory::ArticleRecords, TSyncCategory::Storage});
                ShowInfo("Položka byla přidána do košíku.");
            }
        } catch (const std::exception& error) {
            ShowStockCardFailure(kAddFailed, error);
        }
    }
    // Reached after a refusal, a cancelled dialog and a failed add as well as after success. An
    // error here is swallowed so that the refresh still runs.
    try {
        TmgrCart::Instance().ReleaseIfEmpty(cribId, userId);
    } catch (const std::exception&) {
        // A cart left empty is removed at the next attempt or when the program ends.
    }
    host_.RefreshCardsAfterAction({articleId});
}

std::unique_ptr<TModel_CartItem> TprsStockCardCart::PrepareItem() {
    const TModel_ArticleRecord& card = *host_.CurrentCard();
    auto item = std::make_unique<TModel_CartItem>();
    item->ArticleId = card.Article()->Id;
    // For material not kept by pieces the dialog fills the item in place. A piece instead gets the
    // fixed amount 1 and a place looked up from storage.
    if (card.Article()->Registration != arPieces) {
        if (!host_.Dialogs().AddToCart(card.ToolCribId, *item)) return nullptr;
        return item;
    }
    std::unique_ptr<TModel_Piece> piece = ChoosePiece();
    if (!piece) return nullptr;
    item->PieceId = piece->Id;
    item->Amount = 1;
    TFilter_Storage where;
    where.ArticleId = item->ArticleId;
    where.PieceId = piece->Id;
    std::unique_ptr<TMemTable> rows = TmgrStorage::Instance().List(where);
    // A piece without a storage row goes into the cart with place -1.
    item->PlaceId = rows->IsEmpty() ? -1 : rows->FieldByName("stpl_id").AsInteger();
    return item;
}

std::unique_ptr<TModel_Piece> TprsStockCardCart::ChoosePiece() {
    const TModel_ArticleRecord& card = *host_.CurrentCard();
    const TModel_Piece* current = host_.CurrentPiece();
    const bool askExpiry = PiecesCarryExpiry(card.Article());
    // The current piece is offered directly only while the pieces page is shown and the piece is
    // available; otherwise the selection dialog opens. Declining the expiry check or the question
    // ends the add and does not fall through to that dialog.
    if (host_.CurrentPage() == TStockCardPage::Pieces && current && current->State == TPieceState::Available) {
        if (askExpiry && !CheckPieceExpiration(*current)) return nullptr;
        if (!Confirm("Chcete vložit do košíku kus " + FormatPieceNo(current->Number) + "?", false)) return nullptr;
        return CopyOwned(current);
    }
    TFilter_Piece filter;
    filter.ArticleId = card.Article()->Id;
    filter.ToolCribId = card.ToolCribId;
    filter.State = TPieceState::Available;
    return host_.Dialogs().SelectPiece(card.ToolCribId, TmgrPiece::Instance().List(filter), askExpiry);
}

void TprsStockCardCart::ShowCart() {
    std::unique_ptr<TModel_Cart> cart = TmgrCart::Instance().GetByUser(StockCardUserId());
    if (!cart) {
        ShowInfo("Košík je prázdný.");
        return;
    }
    // Read before the review, since items removed in the dialog would no longer be listed and
    // their cards would miss the refresh.
    const std::vector<int32_t> articles = CartArticles(cart->Id);
    host_.Dialogs().ReviewCart(cart->Id);
    host_.Touch({TSyncCategory::ArticleRecords, TSyncCategory::Storage});
    host_.RefreshCardsAfterAction(articles);
}

void TprsStockCardCart::PostCart(TVoucherType type) {
    std::unique_ptr<TModel_Cart> cart = TmgrCart::Instance().GetByUser(StockCardUserId());
    if (!cart) {
        ShowWarning("Košík je prázdný.");
        return;
    }
    // Declared outside the try so that the refresh after a failed posting still knows the
    // articles; it stays empty if reading them fails.
    std::vector<int32_t> articles;
    try {
        articles = CartArticles(cart->Id);
        // The posting runs from the dialog, so a conflict with another desk keeps what the clerk entered;
        // the manager shows the type's success message once the posting is committed.
        const int32_t cartId = cart->Id;
        std::unique_ptr<TModel_Voucher> voucher = host_.Dialogs().PostingTemplate(
            type, *cart, [type, cartId](TModel_Voucher& posted) { TmgrVoucher::Instance().PostCart(type, posted, cartId); });
        // No voucher means the dialog was cancelled, so nothing is marked as changed.
        if (voucher) host_.Touch({TSyncCategory::ArticleRecords, TSyncCategory::Storage, TSyncCategory::Vouchers});
    } catch (const std::exception& error) {
        ShowStockCardFailure(kStockCardChangeFailed, error);
    }
    host_.RefreshCardsAfterAction(articles);
}

// Each article is returned once, in the order of its first item: items of articles 7, 9, 7 give 7,
// 9.
std::vector<int32_t> TprsStockCardCart::CartArticles(int32_t cartId) {
    std::vector<int32_t> articles;
    std::unique_ptr<TMemTable> items = TmgrCart::Instance().ItemList(cartId);
    const int article = items->FieldByName("artc_id").Index();
    // Record numbers start at 1, so the loop includes RecordCount itself and an empty cart gives
    // an empty list.
    for (int recNo = 1; recNo <= items->RecordCount(); ++recNo) {
        const int32_t id = items->AsIntegerAt(recNo, article);
        if (std::find(articles.begin(), articles.end(), id) == articles.end()) articles.push_back(id);
    }
    return articles;
}

}  // namespace tulma
