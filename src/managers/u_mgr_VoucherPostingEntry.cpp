// The receipt of material into the tool crib: TmgrVoucher::PostMaterialEntry and its steps.

#include <cmath>

#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_ArticleRecord.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_RowLookup.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_Voucher.h"
#include "managers/u_mgr_VoucherPostingSteps.h"
#include "store/u_dmDatabase.h"

namespace tulma {

namespace {

constexpr const char* kChangedByOthers = "Záznam byl změněn jiným uživatelem!";

// Stores the receipt's new piece as a piece of the receipt's article in its crib, lying in the crib. A piece
// that names the id of a stored piece would give that id twice, so it is refused.
void StoreReceivedPiece(TModel_Piece& piece, const TModel_EntryVoucher& voucher) {
    if (piece.Id != -1 && FindRecord(GetDatabase().mdPiece(), "pice_id", piece.Id) != 0)
        throw Exception("Chyba integrity dat!");
    piece.ArticleId = voucher.Article()->Id;
    piece.ToolCribId = voucher.ToolCrib()->Id;
    piece.State = TPieceState::Available;
    TmgrPiece::Instance().Insert(piece);
}

// Writes the unit price to the article when it differs from the stored price.
void UpdateArticlePrice(int32_t articleId, double unitPrice) {
    std::unique_ptr<TModel_Article> stored = TmgrArticle::Instance().GetById(articleId);
    if (!stored) throw EVELDException(kChangedByOthers);
    if (SameAmount(stored->Price, unitPrice)) return;
    std::unique_ptr<TModel_Article> changed = CopyOwned(stored.get());
    changed->Price = unitPrice;
    TmgrArticle::Instance().UpdateNoCommit(*changed, *stored);
}

}  // namespace

void TmgrVoucher::EnsureArticleRecord(const TModel_Voucher& voucher) {
    if (voucher.ToolCrib() == nullptr || voucher.Article() == nullptr) throw EVELDException("Chyba integrity dat!");
    TmgrArticleRecord& cards = TmgrArticleRecord::Instance();
    if (cards.GetByCribAndArticle(voucher.ToolCrib()->Id, voucher.Article()->Id)) return;
    TModel_ArticleRecord card;
    card.ToolCribId = voucher.ToolCrib()->Id;
    card.SetArticle(CopyOwned(voucher.Article()));
    cards.InsertNoCommit(card, -1);
}

void TmgrVoucher::CheckMaterialEntry(const TModel_EntryVoucher& voucher) {
    // Not a number or infinite would pass a plain comparison and leave a table file that cannot be read.
    if (!(voucher.AmountIn >= 0) || !std::isfinite(voucher.AmountIn))
        throw EVELDException("Nelze přijmout záporné množství!");
    if (voucher.StoragePlaceId == -1) throw EVELDException("Není uvedeno místo, na které se má materiál uložit!");
}

namespace {

// The receipt's checks and numbering, before anything changes.
void PrepareMaterialEntry(TmgrVoucher& vouchers, TModel_EntryVoucher& voucher) {
    if (voucher.ToolCrib() == nullptr || voucher.Article() == nullptr) throw EVELDException("Chyba integrity dat!");
    vouchers.PrepareEffectiveDate(voucher);
    vouchers.EnsureVoucherId(voucher);
    vouchers.EnsureVoucherNumber(voucher);
    voucher.UserId = PostingUserId();
    vouchers.CheckMaterialEntry(voucher);
}

// The receipt's changes, without the commit.
void StoreMaterialEntry(TmgrVoucher& vouchers, TModel_EntryVoucher& voucher, double unitPrice) {
    vouchers.EnsureArticleRecord(voucher);
    if (voucher.Piece() != nullptr) StoreReceivedPiece(*voucher.Piece(), voucher);
    vouchers.InsertVoucherRow(voucher);
    const int32_t crib = voucher.ToolCrib()->Id;
    const int32_t article = voucher.Article()->Id;
    TmgrArticleRecord::Instance().AdjustAmounts(crib, article, voucher.AmountIn, voucher.AmountIn, 0);
    RequirePlaceOfCrib(voucher.StoragePlaceId, crib);
    TmgrStorage::Instance().AddToStorage(crib, article, voucher.PieceId(), voucher.StoragePlaceId, voucher.AmountIn);
    UpdateArticlePrice(article, unitPrice);
}

}  // namespace

// The checks run before anything changes, and the stock card a new crib/article pair needs is created inside
// the change: a refused receipt leaves nothing behind that a later commit could write.
void TmgrVoucher::PostMaterialEntry(TModel_EntryVoucher& voucher, double unitPrice) {
    PrepareMaterialEntry(*this, voucher);
    ChangeAndCommit([&] { StoreMaterialEntry(*this, voucher, unitPrice); });
    LogPostedVoucher(voucher.Number);
}

void TmgrVoucher::PostMaterialEntryNoCommit(TModel_EntryVoucher& voucher, double unitPrice) {
    PrepareMaterialEntry(*this, voucher);
    StoreMaterialEntry(*this, voucher, unitPrice);
}

}  // namespace tulma
