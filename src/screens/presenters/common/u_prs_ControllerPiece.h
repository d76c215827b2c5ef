// TControllerPiece: the pictures of the five piece states, for grids and the piece detail image.
#pragma once

#include <string>

#include "model/u_model_Piece.h"
#include "screens/presenters/common/u_GridCell.h"

namespace tulma {

class TControllerPiece {
public:
    static TControllerPiece& Instance();

    // "PISTAT_AVAILABLE", "PISTAT_INCART", "PISTAT_BORROWED", "PISTAT_BROKEN", "PISTAT_DISCARDED" for the
    // states 1 to 5; no picture ("") for any other state.
    std::string PieceStatePicture(TPieceState state) const;
    // For the column "pice_state_cd" only: the picture of the state of the stored code; other columns,
    // nulls and unknown codes give no picture.
    std::string PieceStateCellPicture(const TGridCell& cell) const;

private:
    TControllerPiece() = default;
};

}  // namespace tulma
