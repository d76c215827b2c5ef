/*
 * Prepares the return of issued material, either to a storage place or, for loans, to discard. The
 * constructor proposes the whole remainder and, if possible, a place; the setters adjust these,
 * CanConfirm checks them, and Confirm writes them into the caller's voucher and discard part. Post
 * comes last, as it runs the posting on what Confirm filled in. Both vouchers and the discard part
 * are held by reference or pointer and must outlive the presenter.
 */
#include "screens/presenters/stockcard/u_prs_ReturnVoucher.h"

#include "screens/presenters/common/u_StoreFailure.h"

#include "foundation/u_NumberFormats.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_VoucherSubtype.h"

namespace tulma {

TprsReturnVoucher::TprsReturnVoucher(TModel_ReturnVoucher& returnVoucher, const TModel_DispenseVoucher& issueVoucher,
                                     TReturnDiscard* discard)
    : return_(returnVoucher),
      issue_(issueVoucher),
      discard_(discard),
      subtypes_(vtReturn),
      discardSubtypes_(vtDiscard) {
    amount_ = Remaining();
    const int32_t cribId = issue_.ToolCrib() != nullptr ? issue_.ToolCrib()->Id : -1;
    const int32_t articleId = issue_.Article() != nullptr ? issue_.Article()->Id : -1;
    place_.Refill(cribId, articleId);
    // Where the article lies on one place only, the material most likely goes back there.
    place_.ChooseSoleOffered();
    if (discard_ != nullptr) {
        discarding_ = discard_->Discard;
        reason_ = Utf8Left(discard_->Reason, kReasonLength);
        discardSubtypes_.SelectId(discard_->SubtypeId);
    }
}

std::string TprsReturnVoucher::ToolCribText() const {
    return issue_.ToolCrib() != nullptr ? FormatToolCribNo(issue_.ToolCrib()->Number) : std::string();
}

std::string TprsReturnVoucher::WorkerText() const {
    const TModel_Worker* worker = issue_.Worker();
    if (worker == nullptr) return {};
    return FormatWorkerNo(worker->Number) + ": " + worker->ToString();
}

TValueList TprsReturnVoucher::ArticleProperties() const { return PropertiesOf(issue_.Article()); }

TValueList TprsReturnVoucher::PieceProperties() const { return PropertiesOf(issue_.Piece()); }

// With 5 issued and 2 already returned, 3 is proposed and is also the upper limit in CanConfirm.
double TprsReturnVoucher::Remaining() const { return issue_.AmountOut - issue_.AmountReturned; }

std::string TprsReturnVoucher::ProposedAmountText() const { return FixedText(Remaining(), 3); }

void TprsReturnVoucher::SetAmountText(std::string_view text) {
    if (!AmountEditable()) return;
    amount_ = TryParseAmount(Utf8Left(text, kAmountLength));
}

// Without a discard part the flag stays false, so a return from consumption always needs a place.
void TprsReturnVoucher::SetDiscarding(bool discarding) { discarding_ = discard_ != nullptr && discarding; }

void TprsReturnVoucher::SetDiscardReason(std::string_view text) { reason_ = Utf8Left(text, kReasonLength); }

bool TprsReturnVoucher::CanConfirm() const {
    // A quantity within the amount tolerance of 0 shows as 0.000: there is nothing to return.
    if (!amount_ || !(*amount_ > 0) || SameAmount(*amount_, 0) || *amount_ > Remaining()) return false;
    if (!discarding_ && place_.PlaceId() == -1) return false;
    return !discarding_ || !IsBlank(reason_);
}

void TprsReturnVoucher::Confirm() {
    return_.AmountIn = amount_.value_or(0);
    return_.SetSubtype(subtypes_.SelectedCopy());
    // Discarded material goes to no place, so a place chosen earlier is ignored.
    return_.StoragePlaceId = discarding_ ? -1 : place_.PlaceId();
    if (discard_ == nullptr) return;
    // The flag is written in both cases, which clears one the caller passed in as true. Subtype
    // and reason keep their old values when nothing is discarded.
    discard_->Discard = discarding_;
    if (discarding_) {
        discard_->SubtypeId = discardSubtypes_.Selected().Id;
        discard_->Reason = Trim(reason_);
    }
}

bool TprsReturnVoucher::Post() { return !Posting || PostKeepingDialog(Posting); }

}  // namespace tulma
