// TModel_Piece: an individually numbered piece of a piece-tracked article (mdPiece), with the piece state
// code table (state numbers in memory, other codes in the table, display names and pictures).
#pragma once

#include <array>

#include "foundation/u_DateTime.h"
#include "model/u_model_Base.h"

namespace tulma {

enum class TPieceState : int {
    None = 0,
    Available = 1,  // in the crib
    InCart = 2,
    Borrowed = 3,
    Broken = 4,
    Discarded = 5,
};

class TModel_Piece : public TPersistentModel {
public:
    // Copies every field.
    void Assign(const TObjectEx& source) override;
    // GetProperties("").
    TValueList GetProperties() const override;
    // Keys, each preceded by prefix, all texts: "PieceNumber" (three digits), "PieceAssetNumber",
    // "PieceSerialNumber", "PieceNote", "PieceExpiration" (short date), "PieceDayToExpiration". The state is
    // not among them.
    TValueList GetProperties(std::string_view prefix) const override;

    // Expired when now is at or after ExpiryDate.
    bool IsExpiredAt(TDateTime now) const;
    // About to expire when now is at or after ExpiryDate minus ExpiryWarningDays days (also when expired).
    bool IsAboutToExpireAt(TDateTime now) const;

    // The stored pice_state_cd of a state: 1, 4, 2, 3, -99 for Available .. Discarded; -1 for any other.
    static int StateToCode(TPieceState state);
    // The state of a stored code; None for a code not in the table (also 0, the reading of a null field).
    static TPieceState CodeToState(int code);
    // Display names by state number: "" for None, "Ve výdejně", "V košíku", "Zapůjčený", "Porouchaný",
    // "Vyřazený".
    static const std::array<std::string, 6>& PieceStateNames();
    // The display name of a state; "" for None or any value outside the table.
    static std::string PieceStateName(TPieceState state);
    // The picture identifier of a state ("PISTAT_AVAILABLE" ...); "" for None.
    static std::string PieceStatePicture(TPieceState state);

    // The initial expiry date, 1 January 2050.
    static TDateTime DefaultExpiryDate();

    std::string AssetNumber;
    std::string SerialNumber;
    std::string Note;
    TPieceState State = TPieceState::Available;
    int32_t ArticleId = -1;
    int32_t ToolCribId = -1;
    // Piece number within its article; 0 or less = not yet numbered.
    int32_t Number = 0;
    // Expiry or revision date.
    TDateTime ExpiryDate = DefaultExpiryDate();
    // How many days before ExpiryDate a warning starts.
    int32_t ExpiryWarningDays = 0;

protected:
    std::unique_ptr<TModel> NewInstance() const override;
};

}  // namespace tulma
