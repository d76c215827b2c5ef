// TprsStorageMove, what the storage move dialog (TfrmStorageMoveForm) decides: the source shown, the amount
// or "Vše", the destination place, the enabling rule, and the check against the source row read again.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/u_model_Storage.h"
#include "model/u_model_StorageMove.h"
#include "screens/presenters/stockcard/u_prs_StoragePlaceEntry.h"

namespace tulma {

class TprsStorageMove {
public:
    // source: the storage row the move starts from; move: prepared with source place, article and piece;
    // moveAll: the "Vše" flag, shown and handed back.
    TprsStorageMove(const TModel_Storage& source, TModel_StorageMove& move, bool& moveAll);

    std::string Caption() const { return "Přemístění materiálu na jiné místo uložení"; }
    std::string SourcePlaceText() const;
    std::string ArticleNumberText() const;
    std::string ArticleNameText() const;
    std::string UnitText() const;
    bool IsPiece() const { return source_.Piece() != nullptr; }
    std::string PieceNumberText() const;
    std::string PieceAssetText() const;

    // A piece moves as 1, read-only (light yellow); bulk material has an amount and "Vše".
    bool MoveAllVisible() const { return !IsPiece(); }
    bool MoveAll() const { return moveAll_; }
    void SetMoveAll(bool moveAll);
    // The amount field is hidden while "Vše" is ticked.
    bool AmountVisible() const { return !moveAll_; }
    bool AmountEditable() const { return !IsPiece(); }
    std::string AmountText() const;
    void SetAmountText(std::string_view text);

    TprsStoragePlaceEntry& Destination() { return destination_; }

    // A destination is chosen and either "Vše" is ticked, or bulk with an amount above 0, or a piece.
    bool CanConfirm() const;
    // Reads the source row again: gone, or less available than the amount: the error "Na místě není
    // k dispozici požadované množství materiálu, pouze …!" and false (the dialog stays open). Otherwise the
    // move gets the destination and, without "Vše", the amount; the flag is handed back; true.
    bool Confirm();

private:
    const TModel_Storage& source_;
    TModel_StorageMove& move_;
    bool& moveAllOut_;
    bool moveAll_;
    std::optional<double> amount_;
    TprsStoragePlaceEntry destination_;
};

}  // namespace tulma
