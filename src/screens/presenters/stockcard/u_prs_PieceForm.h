// TprsPieceForm, what the piece dialog (TfrmPieceForm) decides: the number with "Přidělí systém", the texts,
// the expiry fields when wanted, the enabling rule and what confirming writes back into the piece.
#pragma once

#include <string>
#include <optional>
#include <string_view>

#include "model/u_model_Piece.h"

namespace tulma {

class TprsPieceForm {
public:
    static constexpr int kCodeLength = 20;
    static constexpr int kNoteLength = 200;

    // The piece is edited in place, and only on Confirm.
    TprsPieceForm(TModel_Piece& piece, bool expiryFields);

    std::string Caption() const { return "Karta kusu"; }
    bool ExpiryFieldsVisible() const { return expiryFields_; }
    // A piece that has a number shows it with the box unticked and disabled; one without starts ticked.
    bool GenerateNumber() const { return generate_; }
    bool GenerateEnabled() const { return generateEnabled_; }
    void SetGenerateNumber(bool generate);
    // The number field is editable only while the box is unticked.
    bool NumberEditable() const { return !generate_; }

    // The initial texts of the fields.
    std::string NumberText() const;
    const TModel_Piece& Piece() const { return piece_; }
    std::string ExpiryText() const;
    std::string WarningDaysText() const;

    void SetNumberText(std::string_view text);
    void SetAssetNumber(std::string_view text) { asset_ = text; }
    void SetSerialNumber(std::string_view text) { serial_ = text; }
    void SetNote(std::string_view text) { note_ = text; }
    // "dd.MM.yyyy"; an empty or invalid text disables confirming.
    void SetExpiryText(std::string_view text);
    void SetWarningDaysText(std::string_view text);

    // The box is ticked or the number is not 0, and the expiry fields (when shown) hold a date and days.
    bool CanConfirm() const;
    // Writes the trimmed texts, the expiry date, the warning days (0 when empty) and, with the box unticked,
    // the number into the piece.
    void Confirm();

private:
    TModel_Piece& piece_;
    bool expiryFields_;
    bool generate_;
    bool generateEnabled_;
    int number_;
    bool numberValid_ = true;
    std::string asset_, serial_, note_;
    std::optional<TDateTime> expiry_;
    std::optional<int> warningDays_;
};

}  // namespace tulma
