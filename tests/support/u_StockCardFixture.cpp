/*
 * Fills the two-crib database, loads it with the clerk logged in, and wraps the managers in short
 * calls for the tests. Receipts go through PostEntry and cart items through the cart manager, so
 * stock changes by the program's own posting code. The readers query the managers or tables anew
 * on each call and keep nothing in the fixture.
 */
#include "support/u_StockCardFixture.h"

#include "managers/u_mgr_ArticleRecord.h"
#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_Voucher.h"

namespace tulma::testsupport {

TStockCardFixture::TStockCardFixture() {
    WriteTwoCribsFourArticles();
    LoadAndLogInClerk();
}

void TStockCardFixture::Receive(int32_t article, int32_t place, double amount, int32_t crib) {
    PostEntry(article, place, amount, crib);
}

int32_t TStockCardFixture::ReceivePiece(int32_t article, int32_t place, int32_t crib, TDateTime expiry,
                                        int32_t warningDays) {
    auto piece = std::make_unique<TModel_Piece>();
    // A zero expiry, the default argument, leaves the new piece's ExpiryDate untouched.
    if (!expiry.IsZero()) piece->ExpiryDate = expiry;
    piece->ExpiryWarningDays = warningDays;
    return PostEntry(article, place, 1, crib, std::move(piece))->PieceId();
}

void TStockCardFixture::PutInCart(int32_t article, int32_t place, double amount, int32_t piece, int32_t crib) {
    TmgrCart::Instance().AddItem(ClerksCart(crib), *CartItemOf(article, place, amount, piece));
}

std::optional<TStockCardFixture::TCardAmounts> TStockCardFixture::CardOf(int32_t article, int32_t crib) {
    std::unique_ptr<TModel_ArticleRecord> card = TmgrArticleRecord::Instance().GetByCribAndArticle(crib, article);
    // No card at all is told apart from a card whose amounts are zero.
    if (!card) return std::nullopt;
    return TCardAmounts{card->TotalAmount, card->AvailableAmount, card->CartAmount};
}

std::optional<std::pair<double, double>> TStockCardFixture::StoredOn(int32_t article, int32_t place, int32_t piece) {
    TFilter_Storage filter;
    filter.ArticleId = article;
    filter.PlaceId = place;
    filter.PieceId = piece;
    std::unique_ptr<TMemTable> rows = TmgrStorage::Instance().List(filter);
    if (rows->IsEmpty()) return std::nullopt;
    // The amounts come from the row the result stands on; several matching rows are not summed.
    return std::make_pair(rows->FieldByName("stor_am").AsFloat(), rows->FieldByName("stor_cart_am").AsFloat());
}

TPieceState TStockCardFixture::StateOf(int32_t piece) {
    std::unique_ptr<TModel_Piece> stored = TmgrPiece::Instance().GetById(piece);
    // An unknown piece id answers None, just like a stored piece whose state is None.
    return stored ? stored->State : TPieceState::None;
}

int TStockCardFixture::CartCount() { return Database().Table(TTableId::Cart).RecordCount(); }

int TStockCardFixture::VoucherCount() { return Database().Table(TTableId::Voucher).RecordCount(); }

}  // namespace tulma::testsupport
