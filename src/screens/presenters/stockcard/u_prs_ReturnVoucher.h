// TprsReturnVoucher, what the return dialog (TfrmReturnVoucherForm) decides: the proposed remainder, the
// place or the discard of the returned material, its enabling rule and the return voucher it prepares.
// Used by the stock card screen and by the worker's card, for loans (with discard) and for issues.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/u_ValueList.h"
#include "model/u_model_Voucher.h"
#include "screens/presenters/stockcard/u_prs_StoragePlaceEntry.h"
#include "screens/presenters/vouchers/u_prs_VoucherSubtypeList.h"

namespace tulma {

// The discard part of a loan's return, handed in and back: the flag, the discard subtype id (-1 = none)
// and the reason. Unchecked and empty on first use.
struct TReturnDiscard {
    bool Discard = false;
    int32_t SubtypeId = -1;
    std::string Reason;
};

class TprsReturnVoucher {
public:
    // Longest reason and quantity text typed.
    static constexpr int kReasonLength = 200;
    static constexpr int kAmountLength = 13;

    // The place is proposed when the article lies on exactly one place of the crib. For a loan pass discard
    // (its values start the discard panel); for an issue to consumption pass none
    // (no discard panel). Raises EVELDException "Není definován typ dokladu!" when no return subtype or no
    // discard subtype exists; nothing is changed then.
    TprsReturnVoucher(TModel_ReturnVoucher& returnVoucher, const TModel_DispenseVoucher& issueVoucher,
                      TReturnDiscard* discard);

    std::string Caption() const { return "Vrácenka"; }
    // "Výdejna:" the crib number; "Pracovník:" the number in four digits, ": ", the display name.
    std::string ToolCribText() const;
    std::string WorkerText() const;
    TValueList ArticleProperties() const;
    bool HasPiece() const { return issue_.Piece() != nullptr; }
    TValueList PieceProperties() const;

    // AmountOut - AmountReturned of the issue: proposed, and the most that may be returned.
    double Remaining() const;
    // The proposal in the quantity field ("0.000": three decimals, no grouping, so it stays typeable).
    std::string ProposedAmountText() const;
    // A piece's quantity is fixed.
    bool AmountEditable() const { return !HasPiece(); }
    void SetAmountText(std::string_view text);

    TprsVoucherSubtypeList& Subtypes() { return subtypes_; }
    TprsVoucherSubtypeList& DiscardSubtypes() { return discardSubtypes_; }
    TprsStoragePlaceEntry& Place() { return place_; }

    // Loans only.
    bool DiscardOffered() const { return discard_ != nullptr; }
    bool Discarding() const { return discarding_; }
    void SetDiscarding(bool discarding);
    const std::string& DiscardReason() const { return reason_; }
    void SetDiscardReason(std::string_view text);
    // The discard subtype list, the reason and its label show only while discarding.
    bool DiscardDetailsVisible() const { return discarding_; }
    // While not discarding the place label is red: a place is then needed.
    bool PlaceLabelRed() const { return !discarding_; }

    // 0 < quantity <= Remaining, a place chosen or discarding, and a reason when discarding.
    bool CanConfirm() const;
    // Writes AmountIn, Subtype and StoragePlaceId into the return voucher and, for a loan being discarded,
    // the flag, the discard subtype id and the trimmed reason into the discard part (unchecked: the flag
    // only). Call only while CanConfirm holds.
    void Confirm();
    // The return itself, run by Post once Confirm has filled the voucher in (empty: nothing to run).
    std::function<void()> Posting;
    // Runs Posting: true when it succeeded (or there is none); false after a repeatable store failure, whose
    // message has been shown alone: the dialog stays open for the clerk to confirm again. Any other failure
    // is raised.
    bool Post();

private:
    TModel_ReturnVoucher& return_;
    const TModel_DispenseVoucher& issue_;
    TReturnDiscard* discard_;
    TprsVoucherSubtypeList subtypes_;
    TprsVoucherSubtypeList discardSubtypes_;
    TprsStoragePlaceEntry place_;
    std::optional<double> amount_;
    bool discarding_ = false;
    std::string reason_;
};

}  // namespace tulma
