/*
 * Turns what a clerk types, scans or selects for a material receipt into a voucher and the unit
 * price to post. Every route to an article ends in LoadArticle, which sets the amount, price and
 * storage places that depend on it. The setters parse text into optionals, where an empty one
 * means unusable input, and CanConfirm reads those to enable confirming. Confirm then builds the
 * voucher from the same state, and Post hands it to the Posting callback. Call Confirm only while
 * CanConfirm holds, because it dereferences the article, crib and amount.
 */
#include "screens/presenters/stockcard/u_prs_MaterialEntry.h"

#include "screens/presenters/common/u_StoreFailure.h"

#include "foundation/u_Clock.h"
#include "foundation/u_NumberFormats.h"
#include "foundation/u_TextUtils.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_ScanCode.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_ToolCrib.h"

namespace tulma {

TprsMaterialEntry::TprsMaterialEntry(double unitPrice, int32_t toolCribId, int32_t articleId)
    : unitPrice_(unitPrice), subtypes_(vtEntry), price_(unitPrice) {
    TmgrToolCrib& cribs = TmgrToolCrib::Instance();
    std::unique_ptr<TMemTable> table = cribs.List();
    for (table->First(); !table->Eof(); table->Next()) cribs_.push_back(cribs.ReadRow(*table));
    // A requested crib that the listing lacks is fetched by id and put in front, so index 0
    // selects it. If that fetch finds nothing either, cribIndex_ stays 0 and the first listed crib
    // is preselected.
    if (toolCribId != -1) {
        bool listed = false;
        for (size_t i = 0; i < cribs_.size(); ++i)
            if (cribs_[i]->Id == toolCribId) cribIndex_ = static_cast<int>(i), listed = true;
        if (!listed) {
            if (std::unique_ptr<TModel_ToolCrib> crib = cribs.GetById(toolCribId)) {
                cribs_.insert(cribs_.begin(), std::move(crib));
                cribIndex_ = 0;
            }
        }
    }
    place_.Refill(Crib() ? Crib()->Id : -1, -1);
    // An id that finds no article gives LoadArticle a null, which it ignores, so the dialog starts
    // without an article and with the normal colour.
    if (articleId != -1) LoadArticle(TmgrArticle::Instance().GetById(articleId));
}

// The pointer is into cribs_, which is filled only in the constructor; SelectToolCrib keeps
// cribIndex_ within its bounds. Null means there is no crib at all.
const TModel_ToolCrib* TprsMaterialEntry::Crib() const {
    return cribs_.empty() ? nullptr : cribs_[static_cast<size_t>(cribIndex_)].get();
}

void TprsMaterialEntry::FindArticle(std::string_view numberText) {
    const TScanCode code = ParseScanCode(numberText);
    const std::string refused = RefusedScanMessage(code, {TScanKind::Article});
    if (!refused.empty()) {
        ShowWarning(refused);
        article_.reset();
        articleColour_ = TEntryColour::NotFound;
        return;
    }
    // A scanned article code supplies its number directly; other text is cut to ten characters
    // before parsing, so "12345678901" is looked up as 1234567890. Zero and negative numbers never
    // reach the manager.
    const std::optional<int64_t> number = code.Kind == TScanKind::Article
                                              ? std::optional<int64_t>(code.ArticleNumber)
                                              : TryParseWhole(Utf8Left(numberText, kArticleNumberDigits));
    std::unique_ptr<TModel_Article> article =
        number && *number > 0 ? TmgrArticle::Instance().GetByNumber(*number) : nullptr;
    if (!article) {
        article_.reset();
        articleColour_ = TEntryColour::NotFound;
        return;
    }
    LoadArticle(std::move(article));
}

void TprsMaterialEntry::ArticleFieldLeft(std::string_view numberText) {
    // LoadArticle stores the loaded number in enteredNumber_, so leaving the field after a
    // successful Enter does not look the same number up again.
    if (Trim(numberText) != Trim(enteredNumber_)) FindArticle(numberText);
}

void TprsMaterialEntry::ChooseArticle(std::unique_ptr<TModel_Article> article) {
    if (article) LoadArticle(std::move(article));
}

// Replaces the article and brings the dependent fields in line with it; a null leaves everything
// as it was. article_ has to be set first, since IsPieceTracked and the refill read it.
void TprsMaterialEntry::LoadArticle(std::unique_ptr<TModel_Article> article) {
    if (!article) return;
    article_ = std::move(article);
    articleColour_ = TEntryColour::Found;
    enteredNumber_ = std::to_string(article_->Number);
    if (IsPieceTracked()) amount_ = 1.0;
    // A price the clerk is entering under the ticked box survives a change of article.
    if (!newPrice_) price_ = article_->Price;
    // Refilling drops the chosen place, so its id is remembered and chosen again from the new
    // article's list. The unplaced entry is the fallback when that leaves no place chosen.
    const int32_t placeBefore = place_.PlaceId();
    place_.Refill(Crib() ? Crib()->Id : -1, article_->Id);
    if (placeBefore != -1) place_.ChooseById(placeBefore);
    place_.ChooseUnplacedIfNone();
}

std::string TprsMaterialEntry::ArticleNumberText() const {
    return article_ ? std::to_string(article_->Number) : std::string();
}

std::string TprsMaterialEntry::UnitText() const {
    return article_ && article_->UnitOfMeasure() ? article_->UnitOfMeasure()->Abbreviation : std::string();
}

std::string TprsMaterialEntry::AmountText() const { return FixedText(amount_.value_or(0), 3); }

void TprsMaterialEntry::SetAmountText(std::string_view text) {
    // Ignored for piece-tracked material, which keeps the 1 set by LoadArticle. Text that does not
    // parse empties amount_, and CanConfirm then refuses.
    if (AmountEditable()) amount_ = TryParseAmount(Utf8Left(text, 13));
}

void TprsMaterialEntry::SetNewPrice(bool ticked) {
    newPrice_ = ticked;
    // Unticking discards the typed price and returns to the article's, or to the constructor's
    // price while no article is loaded. Ticking keeps the shown price as the starting value.
    if (!ticked) price_ = article_ ? article_->Price : unitPrice_;
}

std::string TprsMaterialEntry::PriceText() const { return FixedText(price_.value_or(0), 2); }

void TprsMaterialEntry::SetPriceText(std::string_view text) {
    if (newPrice_) price_ = TryParseAmount(Utf8Left(text, 14));
}

std::vector<std::string> TprsMaterialEntry::ToolCribNames() const {
    std::vector<std::string> names;
    for (const auto& crib : cribs_) names.push_back(crib->ToString());
    return names;
}

void TprsMaterialEntry::SelectToolCrib(int index) {
    // Choosing the current crib again returns early, so the place already chosen is not lost.
    if (index < 0 || index >= static_cast<int>(cribs_.size()) || index == cribIndex_) return;
    cribIndex_ = index;
    place_.Refill(Crib()->Id, article_ ? article_->Id : -1);
}

bool TprsMaterialEntry::ExpiryFieldsVisible() const {
    return !article_ || (article_->Sort != asNoRevision && article_->Sort != asPpeNoExpiry);
}

void TprsMaterialEntry::SetPieceNumberText(std::string_view text) {
    const std::optional<int64_t> number = TryParseWhole(text);
    // 0 to 999 is stored, anything else empties the number: "1000" gives none. A 0 is kept here,
    // but CanConfirm refuses it unless the number is to be generated.
    pieceNumber_ = number && *number >= 0 && *number <= 999 ? std::optional<int>(static_cast<int>(*number))
                                                           : std::nullopt;
}

void TprsMaterialEntry::SetPieceExpiryText(std::string_view text) {
    // Blank text is a valid "no date", while unreadable text is an error. Both leave pieceExpiry_
    // empty, so pieceExpiryValid_ tells them apart.
    if (IsBlank(text)) {
        pieceExpiry_.reset();
        pieceExpiryValid_ = true;
        return;
    }
    pieceExpiry_ = TryParseEntryDate(text);
    pieceExpiryValid_ = pieceExpiry_.has_value();
}

void TprsMaterialEntry::SetPieceWarningDaysText(std::string_view text) {
    const std::optional<int64_t> days = TryParseWhole(text);
    pieceWarningDays_ = days && *days >= 0 && *days <= 36500 ? std::optional<int>(static_cast<int>(*days))
                                                            : std::nullopt;
}

bool TprsMaterialEntry::CanConfirm() const {
    // Only a quantity of about 0 is refused here. A negative one such as -2 passes, so that
    // Confirm can explain the refusal with its warning.
    if (Crib() == nullptr || !article_ || !amount_ || SameAmount(*amount_, 0)) return false;
    if (place_.PlaceId() == -1 || (newPrice_ && !price_)) return false;
    if (!IsPieceTracked()) return true;
    if (!generatePiece_ && (!pieceNumber_ || *pieceNumber_ == 0)) return false;
    return pieceExpiryValid_ && pieceWarningDays_.has_value();
}

std::optional<TMaterialEntryResult> TprsMaterialEntry::Confirm() {
    if (amount_.value_or(0) < 0) {
        ShowWarning("Nelze přijmout záporné množství.");
        return std::nullopt;
    }
    TMaterialEntryResult result;
    auto voucher = std::make_unique<TModel_EntryVoucher>();
    voucher->EffectiveDate = dmCommon().CurrentDateTime();
    // The voucher gets copies, so article_ and the crib list remain usable here: they are read
    // again below, and the dialog can confirm once more after KeptOpen.
    voucher->SetArticle(CopyOwned(article_.get()));
    voucher->SetSubtype(subtypes_.SelectedCopy());
    voucher->SetToolCrib(CopyOwned(Crib()));
    voucher->AmountIn = *amount_;
    voucher->StoragePlaceId = place_.PlaceId();
    voucher->Note = LimitedTrimmed(note_, kVoucherNoteLength);
    if (IsPieceTracked()) {
        auto piece = std::make_unique<TModel_Piece>();
        piece->ToolCribId = Crib()->Id;
        piece->ArticleId = article_->Id;
        // 0 stands for a number still to be generated, which is why CanConfirm does not let the
        // clerk enter 0 by hand.
        piece->Number = generatePiece_ ? 0 : pieceNumber_.value_or(0);
        piece->AssetNumber = LimitedTrimmed(pieceAsset_, kCodeLength);
        piece->SerialNumber = LimitedTrimmed(pieceSerial_, kCodeLength);
        piece->Note = LimitedTrimmed(pieceNote_, kVoucherNoteLength);
        if (pieceExpiry_) piece->ExpiryDate = *pieceExpiry_;
        piece->ExpiryWarningDays = pieceWarningDays_.value_or(0);
        voucher->SetPiece(std::move(piece));
    }
    result.Voucher = std::move(voucher);
    // Without the tick the price comes from the article itself, not from price_.
    result.UnitPrice = newPrice_ ? price_.value_or(0) : article_->Price;
    return result;
}

TprsMaterialEntry::TPostOutcome TprsMaterialEntry::Post(TMaterialEntryResult& entry) {
    if (!Posting) return TPostOutcome::Posted;
    bool wentAhead = false;
    // wentAhead is set inside the callback, so it counts only when PostKeepingDialog returns true;
    // a store failure must be reported as KeptOpen, not as Declined.
    if (!PostKeepingDialog([this, &entry, &wentAhead] { wentAhead = Posting(entry); })) return TPostOutcome::KeptOpen;
    return wentAhead ? TPostOutcome::Posted : TPostOutcome::Declined;
}

}  // namespace tulma
