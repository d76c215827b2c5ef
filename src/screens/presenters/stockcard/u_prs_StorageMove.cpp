/*
 * Prepares one storage move and writes it back only on confirmation. The constructor sets the
 * starting amount and fills the destination entry for the source's tool crib, and the setters then
 * change only the presenter's own state. Confirm reads the source row again and, if it still
 * covers the amount, writes the caller's move and flag. Source, move and flag are held by
 * reference, so they must outlive the presenter. Confirm does not test the destination itself, so
 * it relies on CanConfirm having been true.
 */
#include "screens/presenters/stockcard/u_prs_StorageMove.h"

#include "foundation/u_NumberFormats.h"
#include "foundation/u_TextUtils.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_StoragePlace.h"
#include "screens/presenters/common/u_prs_EntryValues.h"

namespace tulma {

TprsStorageMove::TprsStorageMove(const TModel_Storage& source, TModel_StorageMove& move, bool& moveAll)
    : source_(source), move_(move), moveAllOut_(moveAll), moveAll_(moveAll && source.Piece() == nullptr) {
    // A prepared amount of 0 or less starts as 0.0, which CanConfirm refuses for bulk material
    // until an amount is entered or everything is moved.
    amount_ = IsPiece() ? 1.0 : (move.Amount > 0 ? move.Amount : 0.0);
    const int32_t cribId =
        source.Place() != nullptr && source.Place()->ToolCrib() != nullptr ? source.Place()->ToolCrib()->Id : -1;
    const int32_t articleId = source.Article() != nullptr ? source.Article()->Id : -1;
    // The source's own place is left out of the offered names. A missing crib or article is passed
    // as -1, which leaves the list empty.
    destination_.Refill(cribId, articleId, source.Place() != nullptr ? source.Place()->Id : -1);
}

std::string TprsStorageMove::SourcePlaceText() const { return source_.Place() ? source_.Place()->Name : ""; }

std::string TprsStorageMove::ArticleNumberText() const {
    return source_.Article() ? FormatArticleNo(source_.Article()->Number) : "";
}

std::string TprsStorageMove::ArticleNameText() const {
    return source_.Article() ? source_.Article()->CombinedName() : "";
}

std::string TprsStorageMove::UnitText() const {
    const TModel_Article* article = source_.Article();
    return article && article->UnitOfMeasure() ? article->UnitOfMeasure()->Abbreviation : "";
}

std::string TprsStorageMove::PieceNumberText() const {
    return source_.Piece() ? FormatPieceNo(source_.Piece()->Number) : "";
}

std::string TprsStorageMove::PieceAssetText() const { return source_.Piece() ? source_.Piece()->AssetNumber : ""; }

void TprsStorageMove::SetMoveAll(bool moveAll) { moveAll_ = moveAll && !IsPiece(); }

std::string TprsStorageMove::AmountText() const { return FixedText(amount_.value_or(0), 3); }

void TprsStorageMove::SetAmountText(std::string_view text) {
    // The parse result replaces the old amount even when it is empty; AmountText then shows 0.000
    // and CanConfirm refuses unless everything is moved.
    if (AmountEditable()) amount_ = TryParseAmount(text);
}

bool TprsStorageMove::CanConfirm() const {
    if (destination_.PlaceId() == -1) return false;
    // A quantity within the amount tolerance of 0 shows as 0.000: there is nothing to move.
    return moveAll_ || IsPiece() || (amount_ && *amount_ > 0 && !SameAmount(*amount_, 0));
}

bool TprsStorageMove::Confirm() {
    // The stock may have changed while the dialog was open, so the check uses a fresh row and not
    // source_.
    std::unique_ptr<TModel_Storage> row = TmgrStorage::Instance().GetById(source_.Id);
    const double available = row ? row->FreeAmount() : 0.0;
    // Moving everything asks for 0.0, so a row with any free amount passes. Otherwise 8 wanted
    // with 5 free is refused, and the message names 5.000.
    const double wanted = moveAll_ ? 0.0 : amount_.value_or(0);
    if (!row || available < wanted) {
        ShowErrorMessage("Na místě není k dispozici požadované množství materiálu, pouze " +
                             FormatFloat("0.000", available) + "!",
                         false);
        return false;
    }
    move_.SetDestinationPlace(TmgrStoragePlace::Instance().GetById(destination_.PlaceId()));
    // When everything is moved, Amount keeps its prepared value and the flag alone tells the
    // caller.
    if (!moveAll_) move_.Amount = wanted;
    moveAllOut_ = moveAll_;
    return true;
}

}  // namespace tulma
