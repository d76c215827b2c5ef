/*
 * Shows a cart's items and removes one or all of them after a question. The item table's current
 * row drives everything: ReadCurrent derives the item and its piece from it, and the property and
 * state getters answer from those two. Both delete methods end in Reload, which replaces the
 * table, so a reference taken from Items() earlier no longer holds.
 */
#include "screens/presenters/stockcard/u_prs_CartReview.h"

#include "foundation/u_ErrorDisplay.h"
#include "foundation/u_NumberFormats.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_Piece.h"

namespace tulma {

TprsCartReview::TprsCartReview(int32_t cartId) : cartId_(cartId) { Reload(); }

void TprsCartReview::Reload() {
    items_ = TmgrCart::Instance().ItemList(cartId_);
    ReadCurrent();
}

void TprsCartReview::ReadCurrent() {
    item_ = TmgrCart::Instance().ReadItemRow(*items_);
    // A PieceId of -1 marks an item without a piece, so no lookup is made for it.
    piece_ = item_ && item_->PieceId != -1 ? TmgrPiece::Instance().GetById(item_->PieceId) : nullptr;
}

void TprsCartReview::SetCurrentRow(int recNo) {
    // Record numbers start at 1. A number out of range leaves the row where it was, and the item
    // is simply read again.
    if (recNo >= 1 && recNo <= items_->RecordCount()) items_->SetRecNo(recNo);
    ReadCurrent();
}

TValueList TprsCartReview::ArticleProperties() const {
    if (!item_) return {};
    std::unique_ptr<TModel_Article> article = TmgrArticle::Instance().GetById(item_->ArticleId);
    return PropertiesOf(article.get());
}

TValueList TprsCartReview::PieceProperties() const { return PropertiesOf(piece_.get()); }

std::string TprsCartReview::PieceStatePicture() const {
    return piece_ ? TModel_Piece::PieceStatePicture(piece_->State) : std::string();
}

std::string TprsCartReview::PieceStateName() const {
    return piece_ ? TModel_Piece::PieceStateName(piece_->State) : std::string();
}

bool TprsCartReview::DeleteItem() {
    if (!item_) return false;
    // The question names the article number, with the piece number after a slash if there is one.
    std::string what = items_->FieldByName("_artno").AsString();
    if (piece_) what += "/" + FormatPieceNo(piece_->Number);
    if (!Confirm("Opravdu chcete odebrat položku " + what + " ?", true)) return false;
    bool removed = false;
    try {
        TmgrCart::Instance().RemoveItem(*item_);
        removed = changed_ = true;
    } catch (const std::exception& error) {
        ShowError("Nelze provést změny!", &error, true);
    }
    // Runs after a failure too, so the list shows what is stored now.
    Reload();
    return removed;
}

bool TprsCartReview::DeleteAll() {
    if (!Confirm("Opravdu chcete vyprázdnit košík ?", true)) return false;
    bool removed = false;
    try {
        std::unique_ptr<TModel_Cart> cart = TmgrCart::Instance().GetById(cartId_);
        if (cart) TmgrCart::Instance().Clear(*cart);
        // A cart that no longer exists counts as nothing removed.
        removed = changed_ = cart != nullptr;
    } catch (const std::exception& error) {
        ShowError("Nelze provést změny!", &error, true);
    }
    Reload();
    return removed;
}

}  // namespace tulma
