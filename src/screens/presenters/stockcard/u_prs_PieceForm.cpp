/*
 * Edits one piece through buffered fields: the constructor copies its values, the setters change
 * only the copies, and Confirm writes them back. Dropping the form without Confirm therefore
 * leaves the piece untouched. The piece is held by reference and must outlive the form.
 */
#include "screens/presenters/stockcard/u_prs_PieceForm.h"

#include "foundation/u_NumberFormats.h"
#include "foundation/u_TextUtils.h"
#include "screens/presenters/common/u_prs_EntryValues.h"

namespace tulma {

// A piece numbered 7 starts unticked with the box locked; one numbered 0 starts ticked and may be
// switched.
TprsPieceForm::TprsPieceForm(TModel_Piece& piece, bool expiryFields)
    : piece_(piece),
      expiryFields_(expiryFields),
      generate_(piece.Number <= 0),
      generateEnabled_(piece.Number <= 0),
      number_(piece.Number > 0 ? piece.Number : 0),
      asset_(piece.AssetNumber),
      serial_(piece.SerialNumber),
      note_(piece.Note),
      expiry_(piece.ExpiryDate),
      warningDays_(piece.ExpiryWarningDays) {}

void TprsPieceForm::SetGenerateNumber(bool generate) {
    if (generateEnabled_) generate_ = generate;
}

std::string TprsPieceForm::NumberText() const { return FormatPieceNo(number_); }

std::string TprsPieceForm::ExpiryText() const { return DateText(piece_.ExpiryDate); }

std::string TprsPieceForm::WarningDaysText() const { return std::to_string(piece_.ExpiryWarningDays); }

void TprsPieceForm::SetNumberText(std::string_view text) {
    const std::optional<int64_t> number = TryParseWhole(text);
    numberValid_ = number && *number >= 0 && *number <= 999;
    // Invalid text such as "1000" also resets number_ to 0, so no earlier number lingers.
    number_ = numberValid_ ? static_cast<int>(*number) : 0;
}

void TprsPieceForm::SetExpiryText(std::string_view text) { expiry_ = TryParseEntryDate(text); }

void TprsPieceForm::SetWarningDaysText(std::string_view text) {
    const std::optional<int64_t> days = TryParseWhole(text);
    warningDays_ = days && *days >= 0 && *days <= 36500 ? std::optional<int>(static_cast<int>(*days)) : std::nullopt;
}

bool TprsPieceForm::CanConfirm() const {
    if (!generate_ && (!numberValid_ || number_ == 0)) return false;
    return !expiryFields_ || (expiry_ && warningDays_);
}

void TprsPieceForm::Confirm() {
    piece_.AssetNumber = LimitedTrimmed(asset_, kCodeLength);
    piece_.SerialNumber = LimitedTrimmed(serial_, kCodeLength);
    piece_.Note = LimitedTrimmed(note_, kNoteLength);
    // The optionals are dereferenced unchecked, so CanConfirm must hold. With the fields hidden,
    // the piece keeps its date and days.
    if (expiryFields_) {
        piece_.ExpiryDate = *expiry_;
        piece_.ExpiryWarningDays = *warningDays_;
    }
    if (!generate_) piece_.Number = number_;
}

}  // namespace tulma
